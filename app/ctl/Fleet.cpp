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

Outcome<std::vector<Transfer>> Fleet(const Args& a, const ConfigImage& image)
{
    using Result = Outcome<std::vector<Transfer>>;
    std::vector<Transfer> transfers;
    if (a.each.empty()) {
        const auto ports = PortsOf(a);
        if (!ports)
            return Result::Fail(ports.error());
        for (const PortChoice& p : ports.value())
            transfers.push_back({p, image, {}, {}, {}, {}, 0, false});
        return Result::Ok(transfers);
    }

    const auto text = ReadText(a.each);
    if (!text)
        return Result::Fail(text.error());
    const auto rows = ParseCsv(text.value());
    if (!rows)
        return Result::Fail(a.each + ":" + rows.error());
    if (rows.value().empty() || rows.value()[0].cells.empty() || Upper(Trim(rows.value()[0].cells[0])) != "PORT")
        return Result::Fail(a.each + ":1: the first column must be named port");
    const CsvRow& header = rows.value()[0];
    std::vector<std::string> keys;
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const std::string key = Trim(header.cells[c]);
        if (!FindField(key))
            return Result::Fail(a.each + ":" + std::to_string(header.line) + ": " + key + ": unknown key");
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return Result::Fail(a.each + ":" + std::to_string(header.line) + ": " + key + ": named twice");
        keys.push_back(key);
    }

    std::vector<std::pair<PortChoice, ConfigImage>> perPort;
    for (std::size_t r = 1; r < rows.value().size(); ++r) {
        const CsvRow& row = rows.value()[r];
        const std::string where = a.each + ":" + std::to_string(row.line) + ": ";
        if (row.cells.size() != header.cells.size())
            return Result::Fail(where + "has " + std::to_string(row.cells.size()) + " cells where the first row has "
                                + std::to_string(header.cells.size()));
        const auto port = ParsePorts(Trim(row.cells[0]));
        if (!port || port.value().size() != 1)
            return Result::Fail(where + "port: '" + row.cells[0] + "' is not one port");
        for (const auto& [known, unused] : perPort) {
            if (known == port.value()[0])
                return Result::Fail(where + "port: " + known.name + " has a row already");
        }
        std::vector<textform::Assignment> assignments;
        for (std::size_t c = 0; c < keys.size(); ++c)
            assignments.push_back({keys[c], Trim(row.cells[c + 1])});
        const auto applied = textform::Apply(image, assignments);
        if (!applied.ok())
            return Result::Fail(where + applied.failures.front().key + ": " + applied.failures.front().message);
        perPort.emplace_back(port.value()[0], applied.image);
    }

    std::vector<PortChoice> ports;
    if (a.ports.empty()) {
        for (const auto& [port, unused] : perPort)
            ports.push_back(port);
    } else {
        const auto named = ParsePorts(a.ports);
        if (!named)
            return Result::Fail(named.error());
        ports = named.value();
    }
    for (const PortChoice& p : ports) {
        const auto row = std::find_if(perPort.begin(), perPort.end(), [&p](const auto& e) { return e.first == p; });
        if (row == perPort.end())
            return Result::Fail(p.name + " has no row in " + a.each);
        transfers.push_back({p, row->second, {}, {}, {}, {}, 0, false});
    }
    if (transfers.empty())
        return Result::Fail(a.each + ": no port to write");
    return Result::Ok(transfers);
}

} // namespace pager::ctl
