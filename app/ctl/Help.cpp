// What `pagerctl --help` and `pagerctl COMMAND --help` print.

#include "app/ctl/Args.h"

#include <map>

namespace pager::ctl {

namespace {

// Appended to the full usage and to the help of read, write, verify and page.
const char* const PortsText =
    "PORT: COMn (PAGERPROG_COM<n> names its device) or a device path.\n"
    "PORTS: a comma list (COM1,COM2,/dev/ttyUSB3) or a range (COM1-COM8); default COM1.\n";

// Appended to the full usage and to the help of write and verify.
const char* const EachText =
    "--each CSV: a header row of port and field keys (id1.number, ...), then one\n"
    "row per pager with its values; ',' ';' or tab between cells, as a spreadsheet\n"
    "saves it (CSV UTF-8). An empty cell keeps FILE's value. Rows may repeat a\n"
    "port: its rows then run one after another, each after Enter on stdin\n"
    "(s skips the row, q stops), while different ports run side by side.\n";

// One entry per command: its synopsis line(s) for the usage, and the rest
// of its help.
struct Entry {
    // May span several lines. Usage indents only the first line, so continuation lines carry their
    // own leading blanks to line up.
    const char* synopsis;
    // Ends in a newline; CommandHelp prints it right after the synopsis.
    const char* detail;
};

// Built once, on first use. Its keys must cover every name in CommandNames, because Usage looks
// them up with at(), which throws std::out_of_range on a miss.
const std::map<std::string, Entry>& Entries()
{
    static const std::map<std::string, Entry> entries{
        {"ports", {"pagerctl ports [--json]",
                   "List the serial ports: COM number, device, stable name, adapter and\n"
                   "state (free, held by whom, permission denied, no such device). Nothing\n"
                   "is opened.\n"
                   "  --json   one JSON document on stdout\n"}},
        {"read", {"pagerctl read [-p PORT] [-o FILE] [--log LOG.csv] [--json] [--accept-suspect]",
                  "Read the pager on PORT into FILE (.psg: the 502 bytes, .yaml: the text\n"
                  "form); without -o the text form goes to stdout. An answer that does not\n"
                  "look like pager settings is kept as a suspect backup, nothing is written\n"
                  "and the exit is 1.\n"
                  "  --log LOG.csv     append the pager's row to LOG.csv\n"
                  "  --json            the summary as JSON on stdout (needs -o)\n"
                  "  --accept-suspect  take such an answer all the same\n"}},
        {"write", {"pagerctl write [-p PORTS] [--each CSV] [--set KEY=VALUE]... [--no-verify]\n"
                   "               [--dry-run] [--log LOG.csv] [--json] [--accept-suspect] FILE",
                   "Write FILE (.psg or .yaml) to each pager, read it back and compare. A FILE\n"
                   "that does not look like pager settings is refused before anything is sent.\n"
                   "  --set KEY=VALUE  change a field for every pager (the CSV's values win)\n"
                   "  --no-verify      do not read back\n"
                   "  --dry-run        print per port and row the fields that will differ\n"
                   "                   from FILE; no port is opened\n"
                   "  --log LOG.csv    append one row per pager as it ends\n"
                   "  --json           the summary as JSON on stdout\n"
                   "  --accept-suspect send such a FILE all the same\n"}},
        {"verify", {"pagerctl verify [-p PORTS] [--each CSV] [--set KEY=VALUE]... [--log LOG.csv]\n"
                    "                [--json] [--accept-suspect] FILE",
                    "Read each pager and compare it by field with FILE (with the row's and\n"
                    "--set's values). Exit 0 when every pager holds them, 1 when one differs\n"
                    "or could not be read. A FILE, or a pager's answer, that does not look\n"
                    "like pager settings is refused (the answer kept as a suspect backup).\n"
                    "  --log LOG.csv    append one row per pager as it ends\n"
                    "  --json           the result as JSON on stdout\n"
                    "  --accept-suspect take such a FILE or answer all the same\n"}},
        {"set", {"pagerctl set FILE KEY=VALUE... -o OUT",
                 "Write FILE with the fields changed into OUT (.psg or .yaml). Keys are the\n"
                 "text form's (pagerctl keys lists them); every other byte stays FILE's.\n"}},
        {"page", {"pagerctl page [-p PORT] --id ID --frequency MHZ --option C\n"
                  "              (--alpha TEXT | --numeric TEXT)",
                  "Send one page, as pagerprog -I.. -C.. -F.. -B.. -A../-N.. does, with the same\n"
                  "checks: ID of 1 to 7 digits (at most 2097151), MHZ as ddd.ddd, C one\n"
                  "character, TEXT of at most 87 Latin-1 characters. Exit 0 when the pager\n"
                  "acknowledged, 1 when the port or the pager failed, 2 for a refused page.\n"}},
        {"export", {"pagerctl export FILE.psg [-o FILE.yaml]",
                    "The text form of FILE.psg, on stdout without -o.\n"}},
        {"import", {"pagerctl import FILE.yaml -o FILE.psg", "The text form back to the 502 bytes.\n"}},
        {"diff", {"pagerctl diff [--json] A B",
                  "The fields in which A and B differ (.psg or .yaml), with both values.\n"
                  "Exit 0 when equal, 1 when they differ.\n"
                  "  --json   one JSON document on stdout\n"}},
        {"keys", {"pagerctl keys", "The field keys that the text form, CSV and set take, one a line.\n"}},
    };
    return entries;
}

// Only the full usage prints the exit statuses; no command's help includes them.
const char* const ExitText =
    "Exit status: 0 done (diff, verify: equal), 1 a transfer or verification\n"
    "failed, or an output could not be written whole (diff, verify: they differ),\n"
    "2 usage or file error, nothing sent, 128 + n when signal n (SIGINT, SIGTERM\n"
    "or SIGHUP) stopped the transfers.\n";

// For the commands that write an output: the file or stdout.
const char* const OutputText =
    "An output that cannot be written whole (a full disk, a size limit, a closed\n"
    "stdout) exits 1 with the reason; no part of a file is left.\n";

// For the commands that open ports.
const char* const SignalText =
    "SIGINT, SIGTERM or SIGHUP stop the transfers: each port is left as it was\n"
    "found, one line per port says done, interrupted or not started, and the\n"
    "exit is 128 + the signal's number.\n";

} // namespace

// Sets the order of the usage lines. Run also uses this list to tell known commands from unknown
// ones, so a new command needs an entry here, in Entries, and in the option table of Ctl.cpp.
const std::vector<std::string>& CommandNames()
{
    static const std::vector<std::string> names{"ports", "read", "write", "verify", "set",
                                                "page", "export", "import", "diff", "keys"};
    return names;
}

// The layout is the usage header, one synopsis per command, the help/version line, then the port,
// CSV and exit texts.
std::string Usage()
{
    std::string text = "usage: pagerctl COMMAND [options]\n";
    for (const std::string& name : CommandNames())
        text += "  " + std::string(Entries().at(name).synopsis) + "\n";
    text += "  pagerctl --help | --version | COMMAND --help\n";
    return text + PortsText + EachText + ExitText;
}

// An unknown command gives an empty string; Run asks only for known ones.
std::string CommandHelp(const std::string& command)
{
    const auto entry = Entries().find(command);
    if (entry == Entries().end())
        return {};
    // After the synopsis and detail, shared sections are added by command. For example, write gets
    // the port, CSV and signal texts; set gets only the output text; diff and keys get nothing
    // more.
    std::string text = "usage: " + std::string(entry->second.synopsis) + "\n" + entry->second.detail;
    if (command == "read" || command == "write" || command == "verify" || command == "page")
        text += PortsText;
    if (command == "write" || command == "verify")
        text += EachText;
    if (command == "read" || command == "set" || command == "export" || command == "import")
        text += OutputText;
    if (command == "read" || command == "write" || command == "verify")
        text += SignalText;
    return text;
}

} // namespace pager::ctl
