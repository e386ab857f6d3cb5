/*
 * Supplies the warnings tests with input, either read from fixture files or built as text. A test
 * changes fields of a CapCase and CapXml writes the message; FeedXml and CapLinkOf write a feed
 * whose links match the paths that the download tests serve. Values go into the XML as they are,
 * without escaping, so a case must not hold a bare ampersand or angle bracket.
 */
#pragma once

#include <wx/ffile.h>

#include <string>
#include <vector>

// The bytes of a fixture of tests/data/warnings/; empty when it cannot be
// read.
inline std::string WarningFixture(const char* name)
{
    // The folder is a macro that the build has to define.
    wxFFile in(wxString(CALYRA_TEST_DATA_DIR) + "/warnings/" + name, "rb");
    // Sized to the whole file up front, and left empty when the file did not open.
    std::string bytes(in.IsOpened() ? static_cast<std::size_t>(in.Length()) : 0, '\0');
    // All or nothing: a short read clears the bytes, so no test runs on half a fixture. The check
    // for empty comes first because there would be no first byte to read into.
    if (!bytes.empty() && in.Read(&bytes[0], bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

// A CAP message in the agency's layout (both info blocks), with what a
// case changes.
struct CapCase {
    std::string status = "Actual";
    std::string severity = "Moderate";
    std::string level = "amarillo";
    // Code and name in one value, parted by a semicolon.
    std::string phenomenon = "VI;Vientos";
    std::string zone = "611402";
    std::string zoneName = "Campiña cordobesa";
    // The defaults run in order: effective on 30 August, onset at 13:00 on the 31st and expiry
    // that evening. A case that moves one of them should check it against the other two.
    std::string effective = "2026-08-30T09:00:00+02:00";
    std::string onset = "2026-08-31T13:00:00+02:00";
    std::string expires = "2026-08-31T20:59:59+02:00";
};

inline std::string CapXml(const CapCase& c)
{
    std::string info;
    // The two blocks differ in their language tag alone; the values, Spanish words included, are
    // the same in both.
    for (const char* language : { "es-ES", "en-GB" }) {
        info += std::string("  <info>\n    <language>") + language
            + "</language>\n    <category>Met</category>\n    <event>Aviso</event>\n"
              "    <severity>"
            + c.severity
            + "</severity>\n    <eventCode><valueName>AEMET-Meteoalerta fenomeno</valueName>"
              "<value>"
            + c.phenomenon + "</value></eventCode>\n    <effective>" + c.effective
            + "</effective>\n    <onset>" + c.onset + "</onset>\n    <expires>" + c.expires
            + "</expires>\n    <headline>Aviso</headline>\n"
              "    <parameter><valueName>AEMET-Meteoalerta nivel</valueName><value>"
            + c.level + "</value></parameter>\n    <area><areaDesc>" + c.zoneName
            + "</areaDesc><geocode><valueName>AEMET-Meteoalerta zona</valueName><value>" + c.zone
            + "</value></geocode></area>\n  </info>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<alert xmlns=\"urn:oasis:names:tc:emergency:cap:1.2\">\n  <status>"
        + c.status + "</status>\n  <msgType>Alert</msgType>\n" + info + "</alert>\n";
}

// A province's feed: the archive's item first, then one item a link.
struct FeedCase {
    // The level is read from the words "Nivel ..." in here when the CAP file cannot be had.
    std::string title;
    std::string link;
};

inline std::string FeedXml(const std::vector<FeedCase>& items)
{
    // Present even for an empty list, so a built feed has at least one item.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
                       "<title>Avisos</title>\n<item><title>Estado completo de avisos para "
                       "Córdoba</title><link>https://www.aemet.es/documentos_d/eltiempo/"
                       "prediccion/avisos/tar/Z_CAP_C_LEMM_20260830090212_AFAP6114.tar.gz</link>"
                       "</item>\n";
    for (const FeedCase& item : items)
        text += "<item><title>" + item.title + "</title><link>" + item.link
            + "</link><description>Aviso</description></item>\n";
    return text + "</channel></rss>\n";
}

// The link of a CAP file by its warning's name, as the agency writes it.
inline std::string CapLinkOf(const std::string& name, const std::string& time = "20260830090212")
{
    // With the default time, "AFAZ611402ATTA3119" gives the CAP path used in the download tests;
    // another time gives a republished file of the same warning.
    return "https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/cap/Z_CAP_C_LEMM_" + time
        + "_" + name + ".xml";
}
