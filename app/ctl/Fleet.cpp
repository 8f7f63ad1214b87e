/*
 * Plans which image goes to which pager for `write` and `verify`. WithSets applies every --set to
 * FILE's image first. Fleet then either pairs each -p port with that image, or reads the --each
 * CSV. For the CSV it checks the header and applies each row's cells on top of the --set image,
 * then keeps only -p's ports when -p is given. PagerName and Id1Of label a transfer in messages by
 * port, row and ID1 number.
 */
#include "app/ctl/Fleet.h"

#include "app/ctl/Csv.h"
#include "app/ctl/ImageFiles.h"
#include "app/ctl/Strings.h"
#include "image/Settings.h"
#include "text/TextForm.h"

#include <algorithm>
#include <string>
#include <utility>

namespace pager::ctl {

// The number of the first ID, read through the Show view of the image.
std::string Id1Of(const ConfigImage& image)
{
    return Show(image).ids[0].number;
}

std::string PagerName(const Transfer& t)
{
    // Row 0 means the transfer has no CSV row, so " row N" is left out. For example, port COM2 and
    // row 3 give "COM2 row 3 (id1.number …)".
    return t.port.name + (t.row > 0 ? " row " + std::to_string(t.row) : "") + " (id1.number " + Id1Of(t.image)
           + ")";
}

// Every --set is split and its key checked before anything is applied. Errors carry the "--set "
// prefix so the user can tell them from CSV errors.
Outcome<ConfigImage> WithSets(const Args& a, const ConfigImage& image)
{
    std::vector<textform::Assignment> assignments;
    for (const std::string& text : a.sets) {
        const auto kv = SplitKeyValue(text);
        if (!kv)
            return Outcome<ConfigImage>::Fail("--set " + kv.error());
        if (!FindField(kv.value().key))
            return Outcome<ConfigImage>::Fail("--set " + kv.value().key + ": unknown key");
        assignments.push_back({kv.value().key, kv.value().value});
    }
    const auto applied = textform::Apply(image, assignments);
    if (!applied.ok())
        return Outcome<ConfigImage>::Fail("--set " + applied.failures.front().key + ": "
                                          + applied.failures.front().message);
    return Outcome<ConfigImage>::Ok(applied.image);
}

Outcome<std::vector<Transfer>> Fleet(const Args& a, const ConfigImage& fileImage)
{
    using Result = Outcome<std::vector<Transfer>>;
    // The --set values are applied first, so a CSV cell for the same key overrides them.
    const auto withSets = WithSets(a, fileImage);
    if (!withSets)
        return Result::Fail(withSets.error());
    const ConfigImage& image = withSets.value();
    std::vector<Transfer> transfers;
    const auto transfer = [](const PortChoice& p, const ConfigImage& i, int row) {
        Transfer t;
        t.port = p;
        t.image = i;
        t.row = row;
        return t;
    };
    // Without --each, each port of -p gets the same image, with row 0.
    if (a.each.empty()) {
        const auto ports = PortsOf(a);
        if (!ports)
            return Result::Fail(ports.error());
        for (const PortChoice& p : ports.value())
            transfers.push_back(transfer(p, image, 0));
        return Result::Ok(transfers);
    }

    const auto text = ReadText(a.each);
    if (!text)
        return Result::Fail(text.error());
    // Checked before parsing, so a file saved in another encoding gets this message rather than a
    // CSV error.
    if (!IsUtf8(text.value()))
        return Result::Fail(a.each + " is not UTF-8 text; save it as CSV UTF-8");
    const auto rows = ParseCsv(text.value());
    if (!rows)
        return Result::Fail(a.each + ":" + rows.error());
    // The header's first cell is compared after Upper, so "Port" or "port" both pass.
    if (rows.value().empty() || rows.value()[0].cells.empty() || Upper(rows.value()[0].cells[0]) != "PORT")
        return Result::Fail(a.each + ":1: the first column must be named port");
    const CsvRow& header = rows.value()[0];
    std::vector<std::string> keys;
    // Column 0 is the port. Each later header cell must be a known key and appear only once; the
    // error names the header's line.
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const std::string& key = header.cells[c];
        if (!FindField(key))
            return Result::Fail(a.each + ":" + std::to_string(header.line) + ": " + key + ": unknown key");
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return Result::Fail(a.each + ":" + std::to_string(header.line) + ": " + key + ": named twice");
        keys.push_back(key);
    }

    std::vector<Transfer> planned;
    // r counts data rows after the header, with blank lines already dropped by the parser. It
    // becomes the transfer's row, while row.line is used only in messages.
    for (std::size_t r = 1; r < rows.value().size(); ++r) {
        const CsvRow& row = rows.value()[r];
        const std::string where = a.each + ":" + std::to_string(row.line) + ": ";
        // Every row must have exactly the header's number of cells, even trailing empty ones.
        if (row.cells.size() != header.cells.size())
            return Result::Fail(where + "has " + std::to_string(row.cells.size()) + " cells where the first row has "
                                + std::to_string(header.cells.size()));
        const auto port = ParsePorts(row.cells[0]);
        // The cell must name exactly one port, so a list or a range such as COM1-COM3 is refused.
        // Only its first 40 characters are shown.
        if (!port || port.value().size() != 1)
            return Result::Fail(where + "port: '" + row.cells[0].substr(0, 40) + "' is not one port");
        // A spreadsheet leaves a cell empty for "as it is": FILE's value
        // stays. A quoted empty cell ("") is an empty value.
        std::vector<textform::Assignment> assignments;
        // Cells are offset by one because column 0 holds the port.
        for (std::size_t c = 0; c < keys.size(); ++c) {
            if (!row.cells[c + 1].empty() || row.quoted[c + 1])
                assignments.push_back({keys[c], row.cells[c + 1]});
        }
        // Each row is applied to the --set image, not to the previous row's result, so rows never
        // leak values into one another.
        const auto applied = textform::Apply(image, assignments);
        if (!applied.ok())
            return Result::Fail(where + applied.failures.front().key + ": " + applied.failures.front().message);
        planned.push_back(transfer(port.value()[0], applied.image, static_cast<int>(r)));
    }

    // Without -p, every row is kept in file order.
    if (a.ports.empty()) {
        transfers = std::move(planned);
    } else {
        const auto named = ParsePorts(a.ports);
        if (!named)
            return Result::Fail(named.error());
        // With -p, the order follows -p's ports, each port's rows in file order. For example, -p
        // COM2,COM1 puts COM2's rows first. A named port that has no row fails the whole plan.
        for (const PortChoice& p : named.value()) {
            const auto before = transfers.size();
            for (const Transfer& t : planned) {
                if (t.port == p)
                    transfers.push_back(t);
            }
            if (transfers.size() == before)
                return Result::Fail(p.name + " has no row in " + a.each);
        }
    }
    // Reached, for example, by a CSV with only its header row.
    if (transfers.empty())
        return Result::Fail(a.each + ": no port to write");
    return Result::Ok(transfers);
}

} // namespace pager::ctl
