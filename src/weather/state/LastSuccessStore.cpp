/*
 * Keeps the last successful observation of one store as a small JSON file and reads it back. The
 * store's identity is hashed into the file name and also written inside, so Load can tell a file
 * that belongs to another store. Save and Load walk the same two field tables, which keeps the
 * keys of both in step. Load separates three outcomes: a value, no file at all, and a file that is
 * there but unusable, for which it names a problem.
 */
#include "weather/state/LastSuccessStore.h"

#include "app/AppPaths.h"
#include "app/RegularFile.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/SafeFileReplace.h"

#include <nlohmann/json.hpp>

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdint>
#include <string>

namespace {

// Names this file's layout: a file without it is not ours.
constexpr const char* kFormat = "calyraweather-last-success-1";
// A few hundred bytes are enough; anything much larger is not ours.
constexpr std::size_t kSizeLimit = 64 * 1024;

// The fields of an observation, by the export file's keys.
struct Field {
    const char* key;
    // A pointer to member lets one loop read or write any of the listed fields.
    wxString Observation::*member;
};
// Load needs every one of these as a string and calls the file damaged otherwise. A new key added
// here would make files saved earlier unreadable; it belongs in the optional table.
const Field kFields[] = {
    { "location", &Observation::location },
    { "observationPoint", &Observation::observationPoint },
    { "observationTime", &Observation::observationTime },
    { "temperatureDecimals", &Observation::temperatureDecimals },
    { "temperature", &Observation::temperature },
    { "humidity", &Observation::humidity },
    { "wind", &Observation::wind },
    { "windDirection", &Observation::windDirection },
    { "observationHour", &Observation::observationHour },
};
// Optional: a file saved without them (source and place not known, the
// rest of the observation not kept yet) still loads.
const Field kOptionalFields[] = {
    { "source", &Observation::source },
    { "place", &Observation::place },
    { "gust", &Observation::gust },
    { "gustDirection", &Observation::gustDirection },
    { "precipitation", &Observation::precipitation },
    { "pressure", &Observation::pressure },
    { "pressureTrend", &Observation::pressureTrend },
    { "observedMax", &Observation::observedMax },
    { "observedMaxTime", &Observation::observedMaxTime },
    { "observedMin", &Observation::observedMin },
    { "observedMinTime", &Observation::observedMinTime },
};

// The numbers as the agency writes them, with a full stop; files written
// before that kept them with the interface's separator ("15,3"). Only a
// plain number with one comma is read back, anything else stays as it is.
wxString AgencyNumber(const wxString& stored)
{
    // "15,3" becomes "15.3". "15.3" and "N/A" have no comma and "1,234,5" has two, so those come
    // back as stored.
    wxString number = stored;
    if (number.Replace(",", ".") != 1)
        return stored;
    // The minus is taken off for the checks only; the number returned still has it.
    const wxString digits = number.StartsWith("-") ? number.Mid(1) : number;
    const size_t stop = digits.find('.');
    // A separator needs something on both sides: ",5" and "5," stay as they are.
    if (stop == 0 || stop + 1 == digits.length())
        return stored;
    for (const wxUniChar c : digits) {
        if (c != '.' && (c < '0' || c > '9'))
            return stored;
    }
    return number;
}

// FNV-1a, 64 bits: a short, stable file name per store.
wxString FileNameFor(const wxString& identity)
{
    // The result must stay the same from run to run and between builds: any change here gives the
    // store a new file name, and its saved observation is no longer found.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : identity.utf8_string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return wxString::Format("last-success-%016llx.json", static_cast<unsigned long long>(hash));
}

bool ReadSmallFile(const wxString& path, std::string& bytes, bool& exists)
{
    // Reported apart from the return value, so that Load can tell a file that is not there from
    // one it cannot read.
    exists = wxFileName::Exists(path);
    if (!exists)
        return false;
    wxFile file;
    if (OpenRegularFile(path, wxFile::read, file) != RegularFileState::Opened)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = file.Read(buffer, sizeof buffer);
        if (got == wxInvalidOffset)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Checked after each block, so memory stays bounded even if the file grows while it is
        // read: at most one buffer beyond the limit.
        if (bytes.size() > kSizeLimit)
            return false;
    }
}

} // namespace

LastSuccessStore::LastSuccessStore(const wxString& storeIdentity, const wxString& folder)
    : m_identity(storeIdentity)
    , m_path(wxFileName(folder, FileNameFor(storeIdentity)).GetFullPath())
{
}

wxString LastSuccessStore::DefaultFolder()
{
    return AppPaths::UserStateFolder();
}

wxString LastSuccessStore::ProblemLogLine(const wxString& path, const wxString& problem)
{
    return wxString::Format("%s last-success ignored path=\"%s\" reason=%s",
        wxDateTime::Now().FormatISOCombined('T'), path, problem);
}

LastSuccessLoad LastSuccessStore::Load() const
{
    LastSuccessLoad load;
    wxLogNull quiet;
    std::string bytes;
    bool exists = false;
    // A file that does not exist, as before the first save, gives neither a value nor a problem.
    if (!ReadSmallFile(m_path, bytes, exists)) {
        if (exists)
            load.problem = "damaged";
        return load;
    }
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value
    // instead of throwing.
    const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        load.problem = "damaged";
        return load;
    }
    const auto format = root.find("format");
    const auto store = root.find("store");
    // The order matters: each iterator is compared with end() before it is used, and the type is
    // checked before get_ref, which throws on a mismatch. The identity test also catches two
    // stores whose hashes happen to be equal.
    if (format == root.end() || *format != kFormat || store == root.end() || !store->is_string()
        || wxString::FromUTF8(store->get_ref<const std::string&>()) != m_identity) {
        load.problem = "foreign";
        return load;
    }
    const auto time = root.find("time");
    const auto values = root.find("values");
    if (time == root.end() || !time->is_number_integer() || values == root.end()
        || !values->is_object()) {
        load.problem = "damaged";
        return load;
    }
    // Filled on the side and handed over only at the end, so a damaged file does not yield a
    // half-filled observation.
    LastSuccess success;
    success.time = wxDateTime(static_cast<time_t>(time->get<std::int64_t>()));
    for (const Field& field : kFields) {
        const auto value = values->find(field.key);
        if (value == values->end() || !value->is_string()) {
            load.problem = "damaged";
            return load;
        }
        success.values.*field.member = wxString::FromUTF8(value->get_ref<const std::string&>());
    }
    for (const Field& field : kOptionalFields) {
        // A missing key or one of another type leaves the field at its default and does not spoil
        // the load.
        const auto value = values->find(field.key);
        if (value != values->end() && value->is_string())
            success.values.*field.member = wxString::FromUTF8(value->get_ref<const std::string&>());
    }
    // Brings the older comma form to a full stop in the three required fields that hold numbers.
    for (wxString* number :
        { &success.values.temperatureDecimals, &success.values.humidity, &success.values.wind })
        *number = AgencyNumber(*number);
    if (const auto at = values->find("observedAt"); at != values->end() && at->is_number_integer())
        success.values.observedAt = static_cast<std::time_t>(at->get<std::int64_t>());
    success.values.stationFound = true; // only successes are saved
    if (!success.time.IsValid()) {
        load.problem = "damaged";
        return load;
    }
    load.value = success;
    return load;
}

bool LastSuccessStore::Save(const LastSuccess& success) const
{
    // An invalid wxDateTime has no ticks to write, and Load would refuse the file anyway.
    if (!success.time.IsValid())
        return false;
    nlohmann::json values = nlohmann::json::object();
    // The JSON library expects UTF-8 and dump throws on anything else, so each string is converted
    // explicitly.
    for (const Field& field : kFields)
        values[field.key] = (success.values.*field.member).utf8_string();
    for (const Field& field : kOptionalFields)
        values[field.key] = (success.values.*field.member).utf8_string();
    values["observedAt"] = static_cast<std::int64_t>(success.values.observedAt);
    nlohmann::json root = {
        { "format", kFormat },
        { "store", m_identity.utf8_string() },
        { "time", static_cast<std::int64_t>(success.time.GetTicks()) },
        { "values", values },
    };
    const std::string bytes = root.dump(1) + "\n";

    wxLogNull quiet;
    const wxFileName name(m_path);
    // The folder may not exist yet on a first run; missing parents are created with it.
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    const ExportOutcome outcome = ReplaceFileSafely(SystemExportFileOps(), m_path, bytes);
    // A file written in place counts as saved too, since its content is there even though it was
    // not swapped in.
    return outcome.result == ExportResult::Written
        || outcome.result == ExportResult::WrittenInPlace;
}

wxString LastSuccessStore::StationIdentity(const wxString& storeIdentity, int number)
{
    // Station 1 keeps the plain identity and therefore the plain store's file. Station 2 of "X"
    // becomes "X#station2", which hashes to a file of its own.
    return number == 1 ? storeIdentity : wxString::Format("%s#station%d", storeIdentity, number);
}
