/*
 * Renders each output that has a send address and delivers the text over TCP, UDP or Icecast.
 * SendOutputs works in three passes: it prepares every send on the calling thread, delivers them
 * in parallel, then joins the threads and records the replies, so the outcomes and the memory of
 * sent texts are touched by one thread only. An output that cannot be prepared keeps its problem
 * and never reaches a thread. SendTextOnce takes the same address, encoding and payload steps for
 * a single text on the calling thread, without reading or writing that memory.
 */
#include "weather/cycle/OutputSending.h"

#include "app/text/PrintableText.h"
#include "app/text/Utf8Text.h"
#include "weather/send/IcecastSend.h"
#include "weather/send/SendAddress.h"
#include "weather/send/SendText.h"
#include "weather/send/TcpSend.h"
#include "weather/send/UdpSend.h"
#include "weather/state/SentTexts.h"

#include <wx/intl.h>

#include <thread>

namespace {

// What one output will send, worked out before any thread starts.
struct PreparedSend {
    std::size_t index = 0; // in the outcomes
    int number = 0;
    SendAddress address;
    SendPayload payload;
    OutputSettings output;
    wxString key; // what the memory compares: the target, and the user for Icecast
};

// Two users at one Icecast address count as different targets, so a changed user makes the text go
// out again even when its bytes are the same.
wxString KeyOf(const SendAddress& address, const OutputSettings& output)
{
    if (address.IsEncoder())
        return address.Shown();
    return address.Shown() + " user=" + output.user;
}

// The reply as the log and a tool tip may show it: one line, printable, short.
wxString ShownReply(const std::string& reply)
{
    // Folded to one line before the cut, so the limit of 200 counts the text as it will be shown.
    const std::u32string line = CutAtWord(AsOneLine(DecodeUtf8Lenient(reply)), 200);
    return PrintableText(wxString::FromUTF8(EncodeUtf8(line)));
}

SendReply Deliver(const SendAddress& address, const OutputSettings& output,
    const std::string& bytes, const SendLimits& limits, const std::string& caFile)
{
    switch (address.scheme) {
    case SendScheme::Tcp:
        return SendOverTcp(address.host, address.port, bytes, limits);
    case SendScheme::Udp:
        return SendOverUdp(address.host, address.port, bytes, limits);
    // Both Icecast schemes leave the switch for the shared code below; the address passed on still
    // tells them apart.
    case SendScheme::Icecast:
    case SendScheme::Icecasts:
        break;
    }
    IcecastTarget target;
    target.address = address;
    target.user = output.user.utf8_string();
    target.password = output.password.utf8_string();
    target.caFile = caFile;
    return SendToIcecast(target, bytes, limits);
}

void Record(SendOutcome& outcome, const SendReply& reply)
{
    outcome.result = reply.sent ? SendResult::Sent : SendResult::Failed;
    outcome.reply = ShownReply(reply.reply);
    outcome.problem = reply.problem;
}

wxString BadAddress()
{
    // TRANSLATORS: why a text was not sent. Keep the four address forms
    // unchanged
    return _("the address to send to is not tcp://host:port, udp://host:port, "
             "icecast://host:port/mount or icecasts://host:port/mount");
}

bool EncodingOf(const OutputSettings& output, OutputEncoding& encoding, wxString& problem)
{
    if (OutputEncodingFromName(output.encoding, encoding))
        return true;
    problem = wxString::Format(
        // TRANSLATORS: why a text was not sent; %s is the encoding as set.
        // Keep the names unchanged
        _("unknown encoding \"%s\" (rds, ascii, utf-8 or windows-1252)"), output.encoding);
    return false;
}

} // namespace

void SendOutputs(std::vector<OutputOutcome>& outcomes, const OutputStations& stations,
    const Settings& settings, const wxString& localeName, const SettingPathResolver& resolve,
    const SendContext& context)
{
    // Read once, so the repeat check and the saved times of one call agree however long the sends
    // take.
    const std::time_t now = context.now ? context.now : std::time(nullptr);
    const SentTexts memory(context.stateFolder);
    const std::set<int> numbers = OutputTemplateStations(settings);
    std::vector<PreparedSend> prepared;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        OutputOutcome& outcome = outcomes[i];
        // Output numbers start at 1: number 3 is settings.outputs[2]. For number 0 the cast wraps
        // to a huge index, but the test below skips it before it is used.
        const std::size_t index = static_cast<std::size_t>(outcome.number - 1);
        if (outcome.number < 1 || index >= settings.outputs.size())
            continue;
        const OutputSettings& output = settings.outputs[index];
        if (output.send.empty())
            continue;
        SendOutcome& send = outcome.send;
        PreparedSend one;
        one.index = i;
        one.number = outcome.number;
        one.output = output;
        // Set before the first check, so each early continue below leaves a failure with its
        // problem.
        send.result = SendResult::Failed; // until sent
        OutputEncoding encoding = OutputEncoding::Utf8;
        if (!ParseSendAddress(output.send, one.address)) {
            send.problem = BadAddress();
            continue;
        }
        send.target = one.address.Shown();
        if (!EncodingOf(output, encoding, send.problem))
            continue;
        const LoadedOutputTemplate loaded
            = LoadOutputTemplate(output.templateName, resolve(output.templateName), numbers);
        if (!loaded.parsed) {
            send.problem = loaded.problem;
            continue;
        }
        OutputOptions options;
        // Rendered as UTF-8 whatever the output's setting, because the result is decoded again at
        // once; the output's own encoding is applied by MakeSendPayload.
        options.encoding = OutputEncoding::Utf8;
        options.lineEnd = OutputLineEnd::Lf;
        options.language = OutputSpokenLanguage(output.language, localeName);
        const std::u32string rendered
            = DecodeUtf8Lenient(RenderOutput(*loaded.parsed, stations, options).bytes);
        one.payload = MakeSendPayload(rendered, output, one.address, encoding);
        send.replacedCharacters = one.payload.replacedCharacters;
        one.key = KeyOf(one.address, output);
        SentText before;
        // Skipped only when target and bytes both match the last successful send and no repeat is
        // due. With repeat 5 the same text goes out again once 5 * 60 = 300 seconds have passed;
        // with 0 or less it waits for a change.
        if (memory.Load(one.number, before) && before.target == one.key
            && before.bytes == one.payload.bytes
            && (output.repeat <= 0 || now - before.sentAt < output.repeat * 60L)) {
            send.result = SendResult::Unchanged;
            continue;
        }
        prepared.push_back(one);
    }
    // Each target on a thread of its own: the slowest decides, within its limit.
    std::vector<SendReply> replies(prepared.size());
    // The threads hold references into prepared and replies, so neither may grow or shrink until
    // all are joined.
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        // The index is captured by value because the loop changes it while threads run. Each
        // thread writes only its own reply, so no lock is needed.
        threads.emplace_back([&, i] {
            replies[i] = Deliver(prepared[i].address, prepared[i].output, prepared[i].payload.bytes,
                context.limits, context.caFile);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const PreparedSend& one = prepared[i];
        Record(outcomes[one.index].send, replies[i]);
        // A failed send is not remembered, so the next call tries the text again instead of
        // reporting it as unchanged.
        if (replies[i].sent)
            memory.Save(one.number, { one.key, one.payload.bytes, now });
    }
}

SendOutcome SendTextOnce(const OutputSettings& output, const std::u32string& text,
    const SendLimits& limits, const std::string& caFile)
{
    SendOutcome outcome;
    outcome.result = SendResult::Failed;
    SendAddress address;
    OutputEncoding encoding = OutputEncoding::Utf8;
    if (!ParseSendAddress(output.send, address)) {
        outcome.problem = BadAddress();
        return outcome;
    }
    outcome.target = address.Shown();
    if (!EncodingOf(output, encoding, outcome.problem))
        return outcome;
    const SendPayload payload = MakeSendPayload(text, output, address, encoding);
    outcome.replacedCharacters = payload.replacedCharacters;
    Record(outcome, Deliver(address, output, payload.bytes, limits, caFile));
    return outcome;
}
