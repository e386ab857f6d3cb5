/*
 * Gives the fuzz targets a single way to fail: a broken property and a framework assertion both
 * print to stderr and abort. Set-up and the scratch file hang on function-local statics, made at
 * first use and kept for later inputs in the same process.
 */
#include "FuzzSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void CrashOnAssert(const wxString& file, int line, const wxString& function,
    const wxString& condition, const wxString& message)
{
    std::fprintf(stderr, "framework assertion at %s:%d in %s: %s %s\n",
        static_cast<const char*>(file.utf8_str()), line,
        static_cast<const char*>(function.utf8_str()),
        static_cast<const char*>(condition.utf8_str()),
        static_cast<const char*>(message.utf8_str()));
    std::abort();
}

struct ScratchFile {
    wxString path = wxFileName::CreateTempFileName("calyra-fuzz");
    ~ScratchFile() { wxRemoveFile(path); }
};

} // namespace

void FuzzSetUp()
{
    static const bool done = [] {
        // Static, so that wxBase stays initialised after the lambda returns and until the process
        // exits.
        static wxInitializer wx;
        if (!wx.IsOk())
            std::abort();
        wxLog::SetLogLevel(wxLOG_FatalError);
        wxSetAssertHandler(CrashOnAssert);
        return true;
    }();
    (void)done;
}

void FuzzCheck(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property does not hold: %s\n", what);
    std::abort();
}

const wxString& FuzzScratchFile()
{
    static ScratchFile file;
    return file.path;
}

void FuzzWriteScratchFile(const std::string& bytes)
{
    // Mode "wb" empties the file, so a short input keeps no tail of a longer one before it.
    wxFFile file(FuzzScratchFile(), "wb");
    FuzzCheck(file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size(),
        "the scratch file can be written");
}
