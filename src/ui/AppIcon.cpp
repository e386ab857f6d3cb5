/*
 * On Windows both functions load from the executable's resources, each on its own. Elsewhere
 * Bundle() decodes the built-in PNG images and Get() takes its icon from that bundle, scaling one
 * when no image has the size asked for.
 */
#include "ui/AppIcon.h"

#ifdef __WXMSW__

namespace AppIcon {

wxIcon Get(const wxString& name, const wxSize& size)
{
    // LoadImage picks the best image of the group for the size; -1 asks for
    // the system's standard size.
    wxIcon icon(name, wxBITMAP_TYPE_ICO_RESOURCE, size.x, size.y);
    return icon.IsOk() ? icon : wxNullIcon;
}

wxIconBundle Bundle(const wxString& name)
{
    // Module 0 stands for the running executable.
    return wxIconBundle(name, 0);
}

} // namespace AppIcon

#else // the images are built in

#include <wx/image.h>
#include <wx/settings.h>

#include "icon/calyraweather-16.png.h"
#include "icon/calyraweather-256.png.h"
#include "icon/calyraweather-32.png.h"
#include "icon/calyraweather-48.png.h"

namespace AppIcon {

namespace {

struct PngData {
    const unsigned char* bytes;
    size_t size;
};

const PngData images[] = {
    { calyraweather_16_png, sizeof calyraweather_16_png },
    { calyraweather_32_png, sizeof calyraweather_32_png },
    { calyraweather_48_png, sizeof calyraweather_48_png },
    { calyraweather_256_png, sizeof calyraweather_256_png },
};

bool IsKnown(const wxString& name)
{
    return name.CmpNoCase(Name) == 0;
}

// GetMetric gives -1 for a metric the platform does not know; 32 x 32 then stands in.
wxSize SystemIconSize()
{
    const int width = wxSystemSettings::GetMetric(wxSYS_ICON_X);
    const int height = wxSystemSettings::GetMetric(wxSYS_ICON_Y);
    return width > 0 && height > 0 ? wxSize(width, height) : wxSize(32, 32);
}

} // namespace

wxIconBundle Bundle(const wxString& name)
{
    wxIconBundle bundle;
    if (!IsKnown(name))
        return bundle;

    for (const PngData& png : images) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap::NewFromPNGData(png.bytes, png.size));
        // An image that does not decode is left out, and the other sizes still serve.
        if (icon.IsOk())
            bundle.AddIcon(icon);
    }
    return bundle;
}

wxIcon Get(const wxString& name, const wxSize& size)
{
    const wxIconBundle bundle = Bundle(name);
    if (bundle.IsEmpty())
        return wxNullIcon;

    // wxDefaultSize is (-1, -1), so it takes the system's size, as does a size with just one side
    // missing.
    const wxSize wanted = size.x > 0 && size.y > 0 ? size : SystemIconSize();
    wxIcon exact = bundle.GetIconOfExactSize(wanted);
    if (exact.IsOk())
        return exact;

    // For 24 x 24 this gives the 32 image, which is scaled down below. Above 256 there is no
    // larger image, so the nearest smaller one is scaled up.
    const wxIcon nearest = bundle.GetIcon(wanted, wxIconBundle::FALLBACK_NEAREST_LARGER);
    if (!nearest.IsOk())
        return nearest;
    wxImage image = wxBitmap(nearest).ConvertToImage();
    image.Rescale(wanted.x, wanted.y, wxIMAGE_QUALITY_HIGH);
    wxIcon scaled;
    scaled.CopyFromBitmap(wxBitmap(image));
    return scaled;
}

} // namespace AppIcon

#endif
