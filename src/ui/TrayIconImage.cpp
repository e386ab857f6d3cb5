/*
 * Paints the update state and the warning level onto a copy of the program's icon, pixel by pixel.
 * The two icon functions convert to an image, call their image function and convert back, and give
 * the original icon when there is nothing to mark or the result is not valid. The tray icon
 * applies the state first and the warning second, so greying never dulls the warning's colour.
 */
#include "ui/TrayIconImage.h"

#include "weather/report/ReportWarnings.h"

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <algorithm>
#include <cmath>

namespace {

// A red disc with a white bar, centred in the lower right quarter and
// reaching a little beyond it, so it stays readable at 16 pixels.
void DrawNoEntrySign(wxImage& image)
{
    const int size = std::min(image.GetWidth(), image.GetHeight());
    const double radius = size * 0.3;
    // The half pixel keeps the disc off the image's edge. At 16 by 16 the radius is 4.8 and the
    // centre 10.7, so the disc covers pixels 6 to 15 and the bar rows 10 and 11.
    const double centreX = image.GetWidth() - radius - 0.5;
    const double centreY = image.GetHeight() - radius - 0.5;
    const double barHalfHeight = std::max(1.0, radius * 0.25);
    const double barHalfWidth = radius * 0.6;
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double dx = x - centreX;
            const double dy = y - centreY;
            if (std::hypot(dx, dy) > radius)
                continue;
            const bool bar = std::abs(dy) <= barHalfHeight && std::abs(dx) <= barHalfWidth;
            if (bar)
                image.SetRGB(x, y, 255, 255, 255);
            else
                image.SetRGB(x, y, 208, 32, 32);
            // The disc must show even where the icon is transparent. This needs an alpha channel,
            // which the caller makes sure of beforehand.
            alpha[y * image.GetWidth() + x] = 255;
        }
    }
}

} // namespace

wxImage MarkTrayImage(const wxImage& icon, TrayState state)
{
    if (state == TrayState::Fresh || !icon.IsOk())
        return icon;
    // Both branches give an image with pixels of its own. A plain assignment would share them, and
    // writing through the raw alpha pointer would then change the caller's icon.
    wxImage image = state == TrayState::Stale ? icon.ConvertToGreyscale() : icon.Copy();
    if (!image.HasAlpha())
        image.InitAlpha(); // a mask becomes transparency; otherwise opaque
    if (state == TrayState::Failed)
        DrawNoEntrySign(image);
    return image;
}

wxIcon MarkTrayIcon(const wxIcon& icon, TrayState state)
{
    if (state == TrayState::Fresh || !icon.IsOk())
        return icon;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    wxIcon marked;
    marked.CopyFromBitmap(wxBitmap(MarkTrayImage(bitmap.ConvertToImage(), state)));
    return marked.IsOk() ? marked : icon;
}

wxImage MarkWarningImage(const wxImage& image, WarningLevel level)
{
    const wxString colour = WarningLevelColour(level);
    if (level == WarningLevel::Unknown || colour.empty() || !image.IsOk())
        return image;
    const wxColour paint(colour);
    wxImage marked = image.Copy();
    if (!marked.HasAlpha())
        marked.InitAlpha();
    // A dark rim keeps a yellow disc visible on a light panel.
    const int size = std::min(marked.GetWidth(), marked.GetHeight());
    const double radius = size * 0.28;
    const double centre = radius + 0.5;
    unsigned char* alpha = marked.GetAlpha();
    for (int y = 0; y < marked.GetHeight(); ++y) {
        for (int x = 0; x < marked.GetWidth(); ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            if (distance > radius)
                continue;
            // The rim is a sixteenth of the size but at least one pixel: 1 at 16 pixels, 2 at 32.
            if (distance > radius - std::max(1.0, size / 16.0))
                marked.SetRGB(x, y, 60, 40, 0);
            else
                marked.SetRGB(x, y, paint.Red(), paint.Green(), paint.Blue());
            alpha[y * marked.GetWidth() + x] = 255;
        }
    }
    return marked;
}

wxIcon MarkWarningIcon(const wxIcon& icon, WarningLevel level)
{
    if (WarningLevelColour(level).empty() || level == WarningLevel::Unknown || !icon.IsOk())
        return icon;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    wxIcon marked;
    marked.CopyFromBitmap(wxBitmap(MarkWarningImage(bitmap.ConvertToImage(), level)));
    return marked.IsOk() ? marked : icon;
}
