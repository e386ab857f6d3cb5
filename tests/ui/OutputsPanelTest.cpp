// The options dialog's Outputs page on its own, in a frame of the test's.
#include "options/OutputsPanel.h"

#include "support/EncoderListener.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace {

// Each test gets a new panel in a frame that is not shown. The helpers find a control by its id
// and send it the event a user's action would cause; the tests then read the result back through
// the panel.
class OutputsPanelTest : public ::testing::Test {
protected:
    // The panel needs its parent, so m_frame has to stay declared above m_panel: members are
    // initialised in the order of their declaration.
    OutputsPanelTest()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Outputs"))
        , m_panel(new OutputsPanel(m_frame.get()))
    {
    }

    template <class Control> Control* Find(int id)
    {
        // Null when no child has the id or when it is another kind of control, so a wrong pair of
        // type and id fails in the caller's null check.
        return dynamic_cast<Control*>(m_panel->FindWindow(id));
    }

    void Click(int id)
    {
        wxButton* button = Find<wxButton>(id);
        // A fatal assertion leaves this helper, not the test that called it: the failure is
        // recorded and the test runs on.
        ASSERT_NE(nullptr, button);
        wxCommandEvent clicked(wxEVT_BUTTON, id);
        clicked.SetEventObject(button);
        // The handlers run before this returns, so a test can check the result on its next line.
        // The event also reaches a disabled button, which a real click would not.
        button->ProcessWindowEvent(clicked);
    }

    void Pick(int id, int index)
    {
        wxChoice* choice = Find<wxChoice>(id);
        ASSERT_NE(nullptr, choice);
        // SetSelection changes the choice without sending an event, so the one a user's pick
        // causes is built by hand below. The index counts from 0.
        choice->SetSelection(index);
        wxCommandEvent picked(wxEVT_CHOICE, id);
        picked.SetEventObject(choice);
        picked.SetInt(index);
        choice->ProcessWindowEvent(picked);
    }

    // A path typed into a picker's text, as the user does.
    void Type(int id, const wxString& path)
    {
        wxFilePickerCtrl* picker = Find<wxFilePickerCtrl>(id);
        ASSERT_NE(nullptr, picker);
        ASSERT_NE(nullptr, picker->GetTextCtrl());
        picker->GetTextCtrl()->SetValue(path); // sends wxEVT_TEXT
    }

    static OutputValues Madrid()
    {
        OutputValues values;
        values.location = "Madrid, Retiro";
        values.temperatureDecimals = "18.2";
        values.temperature = "18";
        values.humidity = "40";
        values.wind = "12";
        values.windDirection = "NE";
        values.observationTime = "10:00";
        values.status = "ok";
        return values;
    }

    UiTest::OwnedWindow<wxFrame> m_frame;
    // Owned by the frame, which destroys its children; do not delete it here.
    OutputsPanel* m_panel;
};

TEST_F(OutputsPanelTest, AddsUpToNineAndRemovesTheSelectedOne)
{
    wxListBox* list = Find<wxListBox>(OutputsPanel::ID_LIST);
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(Find<wxButton>(OutputsPanel::ID_REMOVE)->IsEnabled()) << "nothing to remove";
    // Ten clicks for nine places: the last one is sent although the button is disabled by then, so
    // the panel's handler has to hold the limit too.
    for (int i = 0; i < 10; ++i)
        Click(OutputsPanel::ID_ADD);
    ASSERT_EQ(9u, m_panel->GetOutputs().size());
    EXPECT_FALSE(Find<wxButton>(OutputsPanel::ID_ADD)->IsEnabled());
    EXPECT_EQ(8, list->GetSelection()) << "a new output is selected";
    EXPECT_EQ("text", m_panel->GetOutputs()[8].templateName);
    // The default name takes the output's place counted from 1: index 8 gives weather9.txt.
    EXPECT_EQ("weather9.txt", m_panel->GetOutputs()[8].file);

    // Index 2 is weather3.txt. With it gone weather4.txt moves up to index 2; its label is
    // numbered anew as 3, but its file keeps the name it had.
    m_panel->Select(2);
    Click(OutputsPanel::ID_REMOVE);
    const std::vector<OutputSettings> left = m_panel->GetOutputs();
    ASSERT_EQ(8u, left.size());
    EXPECT_EQ("weather2.txt", left[1].file);
    EXPECT_EQ("weather4.txt", left[2].file);
    EXPECT_EQ(2, list->GetSelection()) << "the next one takes its place";
    EXPECT_TRUE(list->GetString(2).StartsWith("3. text")) << list->GetString(2);
    EXPECT_TRUE(Find<wxButton>(OutputsPanel::ID_ADD)->IsEnabled());
}

TEST_F(OutputsPanelTest, ControlsEditTheSelectedOutputOnly)
{
    OutputSettings first;
    first.templateName = "text";
    first.file = "a.txt";
    // Both outputs start equal, so an edit that reached the wrong one would show in the comparison
    // of outputs[0] with first.
    m_panel->SetOutputs({ first, first });
    m_panel->Select(1);
    Pick(OutputsPanel::ID_TEMPLATE, 1); // json
    Type(OutputsPanel::ID_FILE, "/srv/playout/w.json");
    Pick(OutputsPanel::ID_ENCODING, 2);
    Pick(OutputsPanel::ID_LINE_END, 1);
    Pick(OutputsPanel::ID_LANGUAGE, 3); // Euskara

    const std::vector<OutputSettings> outputs = m_panel->GetOutputs();
    EXPECT_EQ(first, outputs[0]);
    EXPECT_EQ("json", outputs[1].templateName);
    EXPECT_EQ("/srv/playout/w.json", outputs[1].file);
    EXPECT_EQ("windows-1252", outputs[1].encoding);
    EXPECT_EQ("lf", outputs[1].lineEnd);
    // The stored language is a number of its own, not the index in the choice: index 3 gives 33.
    EXPECT_EQ(33, outputs[1].language);

    // Back to the first: the controls show its values.
    m_panel->Select(0);
    EXPECT_EQ(0, Find<wxChoice>(OutputsPanel::ID_TEMPLATE)->GetSelection());
    EXPECT_EQ("a.txt", Find<wxFilePickerCtrl>(OutputsPanel::ID_FILE)->GetPath());
    EXPECT_EQ(0, Find<wxChoice>(OutputsPanel::ID_ENCODING)->GetSelection());
}

TEST_F(OutputsPanelTest, ADefaultFileFollowsItsTemplateAndAGivenOneStays)
{
    Click(OutputsPanel::ID_ADD);
    Pick(OutputsPanel::ID_TEMPLATE, 1); // json
    EXPECT_EQ("weather1.json", m_panel->GetOutputs()[0].file);
    EXPECT_EQ("weather1.json", Find<wxFilePickerCtrl>(OutputsPanel::ID_FILE)->GetPath());
    // weather1.json, set by the panel a moment ago, still counts as a default name, so a second
    // change of template renames it again.
    Pick(OutputsPanel::ID_TEMPLATE, 2); // xml
    EXPECT_EQ("weather1.xml", m_panel->GetOutputs()[0].file);

    Click(OutputsPanel::ID_ADD);
    Type(OutputsPanel::ID_FILE, "/srv/playout/now.txt");
    Pick(OutputsPanel::ID_TEMPLATE, 1); // json
    EXPECT_EQ("/srv/playout/now.txt", m_panel->GetOutputs()[1].file) << "the user's name stays";
    EXPECT_EQ("weather1.xml", m_panel->GetOutputs()[0].file);
}

TEST_F(OutputsPanelTest, PreviewShowsTheLastValuesOrTheTemplatesError)
{
    ScratchFolder folder;
    const wxString own = folder.Write("own.txt", "{location}: {temperature} ({status})\n");
    const wxString broken = folder.Write("broken.txt", "{location}\n{wind km/h\n");
    OutputSettings output;
    output.templateName = "rds";
    output.file = "w.rds";
    m_panel->SetOutputs({ output });
    // The literal is split after \xB0 because C is a hex digit and would be read as part of the
    // escape. The two bytes are the degree sign in UTF-8.
    EXPECT_EQ("N/A \xC2\xB0"
              "C N/A% N/Akm/h N/A",
        m_panel->PreviewText().utf8_string())
        << "unknown values until an update has run";

    m_panel->SetPreviewValues(Madrid());
    EXPECT_EQ("Madrid, Retiro 18\xC2\xB0"
              "C 40% 12km/h NE",
        m_panel->PreviewText().utf8_string());

    Pick(OutputsPanel::ID_TEMPLATE, 5); // a template file
    Type(OutputsPanel::ID_TEMPLATE_FILE, own);
    // For a template file the path itself is stored as the template's name.
    EXPECT_EQ(own, m_panel->GetOutputs()[0].templateName);
    EXPECT_EQ("Madrid, Retiro: 18 (ok)\n", m_panel->PreviewText());

    Type(OutputsPanel::ID_TEMPLATE_FILE, broken);
    const wxString error = m_panel->PreviewText();
    EXPECT_NE(wxNOT_FOUND, error.Find("broken.txt, line 2, column 1")) << error;

    Pick(OutputsPanel::ID_TEMPLATE, 4); // spoken, in the output's own language
    Pick(OutputsPanel::ID_LANGUAGE, 1); // Español
    EXPECT_NE(wxNOT_FOUND, m_panel->PreviewText().Find("grados")) << m_panel->PreviewText();
}

} // namespace

TEST_F(OutputsPanelTest, TestSendsThePreviewToTheEncoderAndShowsItsReply)
{
    EncoderListener encoder(
        EncoderListener::Kind::Tcp, EncoderListener::Manner::Answers, "OK RT1\r\n");
    // The port goes into the address typed below, so without one there is nothing to test.
    ASSERT_NE(0, encoder.Port());
    OutputSettings output;
    output.templateName = "rds";
    output.file = "radiotext.rds";
    m_panel->SetOutputs({ output });
    m_panel->SetPreviewValues(Madrid());

    // Typing an encoder's address picks the RDS set; the command is the user's.
    Find<wxTextCtrl>(OutputsPanel::ID_SEND)
        ->SetValue(wxString::Format("tcp://127.0.0.1:%d", encoder.Port()));
    Find<wxTextCtrl>(OutputsPanel::ID_COMMAND)->SetValue("RT1=");
    EXPECT_EQ("rds", m_panel->GetOutputs()[0].encoding);
    EXPECT_EQ("RT1=", m_panel->GetOutputs()[0].command);

    Click(OutputsPanel::ID_TEST);
    // The reply arrives while events are handled, hence the pumping. Any text that does not start
    // with "Sent" uses up the ten seconds and fails here.
    EXPECT_TRUE(UiTest::PumpUntil(
        [&] { return m_panel->TestResultText().StartsWith("Sent"); }, std::chrono::seconds(10)));
    // The listener's reply ends in CR LF, which the shown text leaves out.
    EXPECT_EQ("Sent; reply: OK RT1", m_panel->TestResultText());
    // What goes out is the command, the preview and a CR LF. In the RDS set the degree sign is the
    // single byte \xBB, where the preview as UTF-8 has \xC2\xB0.
    EXPECT_EQ("RT1=Madrid, Retiro 18\xBB"
              "C 40% 12km/h NE\r\n",
        encoder.Received());
}
