#pragma once

#include "app/Settings.h"

#include <set>
#include "weather/export/OutputValues.h"

#include <wx/panel.h>

#include <memory>
#include <vector>

class WorkerLink;
class wxThreadEvent;

class wxButton;
class wxChoice;
class wxFilePickerCtrl;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// The options dialog's page of output files: up to nine, each a template
// (shipped or a file of the user's), the file to write, its encoding and
// line end and the language of its spoken text, where its text is also sent
// (an RDS encoder, a stream server) with a Test button, and a preview of the
// selected one filled with the last update's values.
class OutputsPanel : public wxPanel {
public:
    enum {
        ID_LIST = 1100,
        ID_ADD,
        ID_REMOVE,
        ID_TEMPLATE,
        ID_TEMPLATE_FILE,
        ID_FILE,
        ID_ENCODING,
        ID_LINE_END,
        ID_LANGUAGE,
        ID_PREVIEW,
        ID_SEND,
        ID_COMMAND,
        ID_TEST,
        ID_TEST_DONE,
    };

    explicit OutputsPanel(wxWindow* parent);
    ~OutputsPanel() override;

    void SetOutputs(const std::vector<OutputSettings>& outputs);
    std::vector<OutputSettings> GetOutputs() const { return m_outputs; }
    // The station numbers templates may name (OutputTemplateStations).
    void SetStations(const std::set<int>& stations);

    // The values the preview fills in; unknown ("N/A") until set.
    void SetPreviewValues(const OutputValues& values);
    // The selected output's preview, or its template's error.
    wxString PreviewText() const;

    // As the buttons do.
    void AddOutput();
    void RemoveOutput();
    void Select(int index);
    // Sends the selected output's preview to its target once, on a worker;
    // the reply or the reason shows below the button. False when there is
    // nothing to send to or a test is still running.
    bool TestSend();
    wxString TestResultText() const;

private:
    void ShowSelected();
    void StoreSelected();
    void RefreshList();
    void RefreshPreview();
    void OnChanged(wxCommandEvent& event);
    void OnTestDone(wxThreadEvent& event);
    std::u32string PreviewCharacters() const;

    std::vector<OutputSettings> m_outputs;
    std::set<int> m_stations { 1 };
    OutputValues m_values;
    wxString m_interfaceLocale;
    bool m_showing = false; // filling the controls: their events change nothing

    wxListBox* m_list = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxChoice* m_template = nullptr; // the shipped ones, then "Template file"
    wxFilePickerCtrl* m_templateFile = nullptr;
    wxFilePickerCtrl* m_file = nullptr;
    wxChoice* m_encoding = nullptr;
    wxChoice* m_lineEnd = nullptr;
    wxChoice* m_language = nullptr;
    wxTextCtrl* m_preview = nullptr;
    wxTextCtrl* m_send = nullptr; // tcp://, udp://, icecast:// address
    wxTextCtrl* m_command = nullptr;
    wxButton* m_test = nullptr;
    wxStaticText* m_testResult = nullptr;
    std::unique_ptr<WorkerLink> m_testLink;
};
