#include "options/OutputsPanel.h"

#include "app/LegacyLanguages.h"
#include "app/WorkerLink.h"
#include "app/text/Utf8Text.h"
#include "weather/cycle/OutputFiles.h"
#include "weather/cycle/OutputSending.h"
#include "weather/export/ShippedOutputTemplates.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

const char* const kEncodings[] = { "utf-8", "utf-8-bom", "windows-1252", "rds", "ascii" };
const char* const kLineEnds[] = { "crlf", "lf" };
// The spoken text's languages as general/lang numbers them; 0 is the
// interface's.
const int kLanguages[] = { LegacyLanguages::Default, 179, 43, 33, 86, LegacyLanguages::English };

wxString ShippedLabel(const wxString& name)
{
    // TRANSLATORS: the shipped output templates, in the Outputs page's
    // template choice; the words in brackets are the names stored in the
    // settings and stay unchanged
    if (name == "text")
        return _("Plain text (text)");
    // TRANSLATORS: a shipped output template; keep "(json)"
    if (name == "json")
        return _("JSON (json)");
    // TRANSLATORS: a shipped output template; keep "(xml)"
    if (name == "xml")
        return _("XML (xml)");
    // TRANSLATORS: RDS RadioText, the 64-character line FM radios show
    if (name == "rds")
        return _("RDS RadioText line (rds)");
    // TRANSLATORS: the weather written out in words, for a synthetic voice
    if (name == "spoken")
        return _("Spoken sentence (spoken)");
    // TRANSLATORS: today's and tomorrow's municipal forecast as a text block
    if (name == "forecast")
        return _("Today's and tomorrow's forecast (forecast)");
    return name;
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// What the picker shows: its text, which leads while the user types.
wxString PickedPath(wxFilePickerCtrl* picker)
{
    const wxTextCtrl* text = picker->GetTextCtrl();
    return text ? text->GetValue() : picker->GetPath();
}

int IndexOf(const char* const* names, size_t count, const wxString& name)
{
    for (size_t i = 0; i < count; ++i) {
        if (name == names[i])
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

// As the update resolves a relative template path.
wxString TemplatePath(const wxString& setting)
{
    wxFileName name(setting);
    if (name.HasName())
        name.MakeAbsolute();
    return name.GetFullPath();
}

} // namespace

OutputsPanel::OutputsPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY)
{
    if (const wxLocale* locale = wxGetLocale())
        m_interfaceLocale = locale->GetCanonicalName();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // TRANSLATORS: at the top of the Outputs page of the options dialog
    auto* intro = Label(
        this, _("Files written from templates after every update, besides the export file:"));
    sizer->Add(intro, 0, wxALL, 10);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(-1, 100));
    listRow->Add(m_list, 1, wxEXPAND | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // TRANSLATORS: button of the Outputs page: a new output file
    m_add = new wxButton(this, ID_ADD, _("Add"));
    buttons->Add(m_add, 0, wxEXPAND | wxBOTTOM, 5);
    // TRANSLATORS: button of the Outputs page: removes the selected output
    m_remove = new wxButton(this, ID_REMOVE, _("Remove"));
    buttons->Add(m_remove, 0, wxEXPAND);
    listRow->Add(buttons, 0);
    sizer->Add(listRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1, 1);
    // TRANSLATORS: the template an output file is filled from
    grid->Add(Label(this, _("Template:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* templateRow = new wxBoxSizer(wxHORIZONTAL);
    m_template = new wxChoice(this, ID_TEMPLATE);
    for (const wxString& name : ShippedOutputTemplateNames())
        m_template->Append(ShippedLabel(name));
    // TRANSLATORS: last entry of the template choice: a template file of the user's
    m_template->Append(_("Template file"));
    templateRow->Add(m_template, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: title of the file dialog that chooses a template file
    m_templateFile = new wxFilePickerCtrl(this, ID_TEMPLATE_FILE, wxEmptyString,
        _("Select a template"), wxFileSelectorDefaultWildcardStr, wxDefaultPosition, wxDefaultSize,
        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    templateRow->Add(m_templateFile, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(templateRow, 1, wxEXPAND);

    // TRANSLATORS: the path of an output file
    grid->Add(Label(this, _("File:")), 0, wxALIGN_CENTER_VERTICAL);
    // TRANSLATORS: title of the file dialog that chooses where an output is written
    m_file = new wxFilePickerCtrl(this, ID_FILE, wxEmptyString, _("Select a file"),
        wxFileSelectorDefaultWildcardStr, wxDefaultPosition, wxDefaultSize,
        wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT | wxFLP_USE_TEXTCTRL);
    grid->Add(m_file, 1, wxEXPAND);

    // TRANSLATORS: how the output's characters become bytes
    grid->Add(Label(this, _("Encoding:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* encodingRow = new wxBoxSizer(wxHORIZONTAL);
    m_encoding = new wxChoice(this, ID_ENCODING);
    m_encoding->Append("UTF-8");
    // TRANSLATORS: UTF-8 starting with a byte-order mark
    m_encoding->Append(_("UTF-8 with BOM"));
    // TRANSLATORS: characters it lacks are written as "?"
    m_encoding->Append(_("Windows-1252 (Western European)"));
    // TRANSLATORS: the character set RDS encoders put on air
    m_encoding->Append(_("RDS (EBU Latin)"));
    // TRANSLATORS: plain ASCII, accents dropped
    m_encoding->Append(_("ASCII (without accents)"));
    encodingRow->Add(m_encoding, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
    // TRANSLATORS: the characters that end each line of the output file
    encodingRow->Add(Label(this, _("Line end:")), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    m_lineEnd = new wxChoice(this, ID_LINE_END);
    // TRANSLATORS: line end choice; keep "CR LF" and "LF"
    m_lineEnd->Append(_("CR LF (Windows)"));
    // TRANSLATORS: line end choice; keep "LF"
    m_lineEnd->Append(_("LF (Linux, macOS)"));
    encodingRow->Add(m_lineEnd, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(encodingRow, 1, wxEXPAND);

    // TRANSLATORS: the language of {spoken} and the other words placeholders
    grid->Add(Label(this, _("Spoken language:")), 0, wxALIGN_CENTER_VERTICAL);
    m_language = new wxChoice(this, ID_LANGUAGE);
    // TRANSLATORS: first entry of the spoken language: the program's own
    m_language->Append(_("As the interface"));
    // Each language by its own name, as a reader of it looks for it.
    m_language->Append(wxString::FromUTF8("Español"));
    m_language->Append(wxString::FromUTF8("Català"));
    m_language->Append("Euskara");
    m_language->Append("Galego");
    m_language->Append("English");
    grid->Add(m_language, 0);

    // TRANSLATORS: where the output's text is also sent: an RDS encoder or
    // a stream server
    grid->Add(Label(this, _("Send to:")), 0, wxALIGN_CENTER_VERTICAL);
    m_send = new wxTextCtrl(this, ID_SEND);
    // TRANSLATORS: tool tip of the "Send to" field; keep the address forms
    m_send->SetToolTip(_("tcp://host:port or udp://host:port for an RDS encoder, "
                         "icecast://host:port/mount for a stream title; empty: nowhere"));
    grid->Add(m_send, 1, wxEXPAND);
    // TRANSLATORS: what the encoder is told before the text, such as TEXT= or RT1=
    grid->Add(Label(this, _("Command:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    m_command = new wxTextCtrl(this, ID_COMMAND);
    commandRow->Add(m_command, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
    // TRANSLATORS: button: sends the preview to the "Send to" address once
    m_test = new wxButton(this, ID_TEST, _("Test"));
    commandRow->Add(m_test, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
    m_testResult = new wxStaticText(this, wxID_ANY, wxEmptyString);
    commandRow->Add(m_testResult, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(commandRow, 1, wxEXPAND);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 10);

    // TRANSLATORS: above the preview of the selected output, filled with the
    // last update's values
    sizer->Add(Label(this, _("Preview (last values):")), 0, wxLEFT | wxRIGHT, 10);
    m_preview = new wxTextCtrl(this, ID_PREVIEW, wxEmptyString, wxDefaultPosition, wxSize(-1, 130),
        wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    m_preview->SetFont(
        wxFont(wxFontInfo(m_preview->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
    sizer->Add(m_preview, 1, wxEXPAND | wxALL, 10);
    SetSizer(sizer);

    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelected(); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddOutput(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveOutput(); });
    for (wxChoice* choice : { m_template, m_encoding, m_lineEnd, m_language })
        choice->Bind(wxEVT_CHOICE, &OutputsPanel::OnChanged, this);
    for (wxTextCtrl* text : { m_send, m_command }) {
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            wxCommandEvent changed(wxEVT_CHOICE, event.GetId());
            OnChanged(changed);
        });
    }
    m_test->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TestSend(); });
    Bind(wxEVT_THREAD, &OutputsPanel::OnTestDone, this, ID_TEST_DONE);
    for (wxFilePickerCtrl* picker : { m_templateFile, m_file }) {
        picker->Bind(wxEVT_FILEPICKER_CHANGED, [this](wxFileDirPickerEvent& event) {
            wxCommandEvent changed(wxEVT_CHOICE, event.GetId());
            OnChanged(changed);
        });
        if (wxTextCtrl* text = picker->GetTextCtrl()) {
            const int id = picker->GetId();
            text->Bind(wxEVT_TEXT, [this, id](wxCommandEvent& event) {
                event.Skip(); // the picker follows its text too
                wxCommandEvent changed(wxEVT_CHOICE, id);
                OnChanged(changed);
            });
        }
    }
    ShowSelected();
}

OutputsPanel::~OutputsPanel()
{
    // A test still running ends within its limit; its result is dropped.
    if (m_testLink)
        m_testLink->Detach();
}

void OutputsPanel::SetOutputs(const std::vector<OutputSettings>& outputs)
{
    m_outputs = outputs;
    if (m_outputs.size() > static_cast<size_t>(Settings::kMaxOutputs))
        m_outputs.resize(Settings::kMaxOutputs);
    RefreshList();
    m_list->SetSelection(m_outputs.empty() ? wxNOT_FOUND : 0);
    ShowSelected();
}

void OutputsPanel::SetStations(const std::set<int>& stations)
{
    m_stations = stations;
    RefreshPreview();
}

void OutputsPanel::SetPreviewValues(const OutputValues& values)
{
    m_values = values;
    RefreshPreview();
}

wxString OutputsPanel::PreviewText() const
{
    return m_preview->GetValue();
}

void OutputsPanel::AddOutput()
{
    if (m_outputs.size() >= static_cast<size_t>(Settings::kMaxOutputs))
        return;
    OutputSettings output;
    output.templateName = "text";
    output.file = DefaultOutputFile(static_cast<int>(m_outputs.size()) + 1, output.templateName);
    m_outputs.push_back(output);
    RefreshList();
    Select(static_cast<int>(m_outputs.size()) - 1);
}

void OutputsPanel::RemoveOutput()
{
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    m_outputs.erase(m_outputs.begin() + index);
    RefreshList();
    Select(std::min(index, static_cast<int>(m_outputs.size()) - 1));
}

void OutputsPanel::Select(int index)
{
    m_list->SetSelection(index);
    ShowSelected();
}

void OutputsPanel::RefreshList()
{
    wxArrayString lines;
    int number = 0;
    for (const OutputSettings& output : m_outputs) {
        ShippedOutputTemplate shipped;
        const wxString templateName = FindShippedOutputTemplate(output.templateName, shipped)
            ? output.templateName
            : wxFileName(output.templateName).GetFullName();
        lines.push_back(wxString::Format(L"%d. %s \u2192 %s", ++number, templateName, output.file));
    }
    const int selection = m_list->GetSelection();
    if (lines.size() == m_list->GetCount()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (m_list->GetString(static_cast<unsigned>(i)) != lines[i])
                m_list->SetString(static_cast<unsigned>(i), lines[i]);
        }
    } else {
        m_list->Set(lines);
        if (selection != wxNOT_FOUND && selection < static_cast<int>(lines.size()))
            m_list->SetSelection(selection);
    }
    m_add->Enable(m_outputs.size() < static_cast<size_t>(Settings::kMaxOutputs));
}

void OutputsPanel::ShowSelected()
{
    const int index = m_list->GetSelection();
    const bool any = index != wxNOT_FOUND;
    for (wxWindow* control : std::initializer_list<wxWindow*> { m_remove, m_template,
             m_templateFile, m_file, m_encoding, m_lineEnd, m_language, m_send, m_command })
        control->Enable(any);
    m_testResult->SetLabel(wxString());
    m_showing = true;
    if (any) {
        const OutputSettings& output = m_outputs[static_cast<size_t>(index)];
        const int shipped = ShippedOutputTemplateNames().Index(output.templateName);
        const bool isFile = shipped == wxNOT_FOUND;
        m_template->SetSelection(isFile ? static_cast<int>(m_template->GetCount()) - 1 : shipped);
        m_templateFile->SetPath(isFile ? output.templateName : wxString());
        m_templateFile->Enable(isFile);
        m_file->SetPath(output.file);
        m_send->ChangeValue(output.send);
        m_command->ChangeValue(output.command);
        // A value the choices lack shows none selected and stays as stored.
        m_encoding->SetSelection(IndexOf(kEncodings, std::size(kEncodings), output.encoding));
        m_lineEnd->SetSelection(IndexOf(kLineEnds, std::size(kLineEnds), output.lineEnd));
        const auto language
            = std::find(std::begin(kLanguages), std::end(kLanguages), output.language);
        m_language->SetSelection(language == std::end(kLanguages)
                ? wxNOT_FOUND
                : static_cast<int>(language - std::begin(kLanguages)));
    } else {
        m_templateFile->SetPath(wxString());
        m_file->SetPath(wxString());
        m_send->ChangeValue(wxString());
        m_command->ChangeValue(wxString());
    }
    m_test->Enable(any && !m_send->GetValue().Strip(wxString::both).empty()
        && !(m_testLink && m_testLink->IsRunning()));
    m_showing = false;
    RefreshPreview();
}

void OutputsPanel::OnChanged(wxCommandEvent& event)
{
    const int index = m_list->GetSelection();
    if (m_showing || index == wxNOT_FOUND)
        return;
    OutputSettings& output = m_outputs[static_cast<size_t>(index)];
    const wxString templateBefore = output.templateName;
    switch (event.GetId()) {
    case ID_TEMPLATE: {
        const wxArrayString names = ShippedOutputTemplateNames();
        const int choice = m_template->GetSelection();
        const bool isFile = choice < 0 || choice >= static_cast<int>(names.size());
        output.templateName
            = isFile ? PickedPath(m_templateFile) : names[static_cast<size_t>(choice)];
        m_templateFile->Enable(isFile);
        break;
    }
    case ID_TEMPLATE_FILE:
        output.templateName = PickedPath(m_templateFile);
        m_showing = true;
        m_template->SetSelection(static_cast<int>(m_template->GetCount()) - 1);
        m_showing = false;
        break;
    case ID_FILE:
        output.file = PickedPath(m_file);
        break;
    case ID_ENCODING:
        if (m_encoding->GetSelection() != wxNOT_FOUND)
            output.encoding = kEncodings[m_encoding->GetSelection()];
        break;
    case ID_LINE_END:
        if (m_lineEnd->GetSelection() != wxNOT_FOUND)
            output.lineEnd = kLineEnds[m_lineEnd->GetSelection()];
        break;
    case ID_LANGUAGE:
        if (m_language->GetSelection() != wxNOT_FOUND)
            output.language = kLanguages[m_language->GetSelection()];
        break;
    case ID_SEND: {
        const bool wasEncoder
            = output.send.Lower().StartsWith("tcp://") || output.send.Lower().StartsWith("udp://");
        output.send = m_send->GetValue().Strip(wxString::both);
        const bool isEncoder
            = output.send.Lower().StartsWith("tcp://") || output.send.Lower().StartsWith("udp://");
        // An encoder takes the RDS set unless another was chosen.
        if (isEncoder && !wasEncoder && output.encoding == "utf-8") {
            output.encoding = "rds";
            m_showing = true;
            m_encoding->SetSelection(IndexOf(kEncodings, std::size(kEncodings), output.encoding));
            m_showing = false;
        }
        m_test->Enable(!output.send.empty() && !(m_testLink && m_testLink->IsRunning()));
        break;
    }
    case ID_COMMAND:
        output.command = m_command->GetValue();
        break;
    default:
        return;
    }
    // A file still named by default follows its template: json writes
    // weather1.json. A name the user gave stays.
    if (output.templateName != templateBefore
        && output.file == DefaultOutputFile(index + 1, templateBefore)) {
        output.file = DefaultOutputFile(index + 1, output.templateName);
        m_showing = true;
        m_file->SetPath(output.file);
        m_showing = false;
    }
    RefreshList();
    RefreshPreview();
}

void OutputsPanel::RefreshPreview()
{
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND) {
        m_preview->ChangeValue(wxString());
        return;
    }
    const OutputSettings& output = m_outputs[static_cast<size_t>(index)];
    const LoadedOutputTemplate loaded
        = LoadOutputTemplate(output.templateName, TemplatePath(output.templateName), m_stations);
    OutputOptions options;
    wxString problem = loaded.problem;
    if (loaded.parsed && OutputOptionsOf(output, m_interfaceLocale, options, problem)) {
        // Shown as text: the file's encoding and line end are not seen here.
        options.encoding = OutputEncoding::Utf8;
        options.lineEnd = OutputLineEnd::Lf;
        const EncodedOutput filled = RenderOutput(*loaded.parsed, { { 1, m_values } }, options);
        m_preview->ChangeValue(wxString::FromUTF8(filled.bytes.data(), filled.bytes.size()));
        return;
    }
    m_preview->ChangeValue(problem);
}

std::u32string OutputsPanel::PreviewCharacters() const
{
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND)
        return std::u32string();
    const OutputSettings& output = m_outputs[static_cast<size_t>(index)];
    const LoadedOutputTemplate loaded
        = LoadOutputTemplate(output.templateName, TemplatePath(output.templateName), m_stations);
    if (!loaded.parsed)
        return std::u32string();
    OutputOptions options;
    options.encoding = OutputEncoding::Utf8;
    options.lineEnd = OutputLineEnd::Lf;
    options.language = OutputSpokenLanguage(output.language, m_interfaceLocale);
    return DecodeUtf8Lenient(RenderOutput(*loaded.parsed, { { 1, m_values } }, options).bytes);
}

bool OutputsPanel::TestSend()
{
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND || (m_testLink && m_testLink->IsRunning()))
        return false;
    const OutputSettings output = m_outputs[static_cast<size_t>(index)];
    if (output.send.empty())
        return false;
    const std::u32string text = PreviewCharacters();
    if (m_testLink)
        m_testLink->Detach();
    m_testLink = std::make_unique<WorkerLink>(this);
    const bool started = m_testLink->Start([output, text](WorkerLink& link) {
        const SendOutcome outcome = SendTextOnce(output, text);
        wxString shown;
        if (outcome.result == SendResult::Sent)
            shown = outcome.reply.empty()
                // TRANSLATORS: after the Test button: the text went, no reply came
                ? _("Sent; no reply.")
                // TRANSLATORS: after the Test button; %s is the target's reply
                : wxString::Format(_("Sent; reply: %s"), outcome.reply);
        else
            // TRANSLATORS: after the Test button; %s is why nothing was sent
            shown = wxString::Format(_("Not sent: %s"), outcome.problem);
        auto event = std::make_unique<wxThreadEvent>(wxEVT_THREAD, ID_TEST_DONE);
        event->SetString(shown.Clone());
        link.Deliver(std::move(event));
    });
    if (!started)
        return false;
    m_test->Disable();
    // TRANSLATORS: after the Test button, while the text is on its way
    m_testResult->SetLabel(_("Sending..."));
    return true;
}

void OutputsPanel::OnTestDone(wxThreadEvent& event)
{
    m_testResult->SetLabel(event.GetString());
    m_testResult->SetToolTip(event.GetString());
    m_test->Enable(!m_send->GetValue().Strip(wxString::both).empty());
    Layout();
}

wxString OutputsPanel::TestResultText() const
{
    return m_testResult->GetLabel();
}
