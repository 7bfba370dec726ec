// Fuzz target: loading any catalog file with any group file, in both kinds and both orders.
// After the load every row is at most 255 bytes, the main list and the group table are sorted,
// the group table holds no two lines equal apart from case, the scratch list is empty, and a
// catalog written in file-name order reads back as the same rows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/catalog/catalog.h"
#include "core/catalog/quiethost.h"
#include "core/files/linefile.h"
#include "core/rows/text.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckSorted(const fylo::SortedTextList& list, bool noCaseDuplicates) {
    for (std::size_t i = 0; i < list.Count(); ++i) {
        if (list[i].size() > 255) std::abort();
        if (i == 0) continue;
        const int c = fylo::CompareTextNoCase(list[i - 1], list[i]);
        if (c > 0 || (noCaseDuplicates && c == 0)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The input holds the catalog, then the group file after the first byte 0xFF (if any).
    const std::size_t cut = rest.find('\xFF');
    const std::string catalogBytes = rest.substr(0, cut);
    const std::string groupBytes = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

    const std::string dir = "/tmp/fylo-fuzz-catalog-" + std::to_string(::getpid());
    static bool made = (std::system(("mkdir -p " + dir).c_str()), true);
    (void)made;
    const bool isLong = flags & 1;
    const std::string catalog = dir + (isLong ? "/cat.fye" : "/cat.fya");
    WriteFile(catalog, catalogBytes);
    if (flags & 4)
        WriteFile(dir + "/cat.fyg", groupBytes);
    else
        ::unlink((dir + "/cat.fyg").c_str());

    fylo::AppSettings settings;
    settings.FileName = catalog;
    settings.ByGroup = flags & 2;
    fylo::RowLayout layout(settings);
    layout.SetCatalogKind(isLong ? fylo::ckLong : fylo::ckDos);
    fylo::QuietDocumentHost host;
    fylo::CatalogDocument doc(settings, layout, host, "FYLO");
    if (!doc.LoadCatalog()) std::abort();
    if (host.waitDepth != 0 || host.hiddenDepth != 0) std::abort();
    CheckSorted(doc.Rows(), false);
    CheckSorted(doc.Groups(), true);
    if (!doc.Scratch().Empty() || doc.Modified() || doc.Selected() != -1) std::abort();

    // Switching the order and back leaves the scratch list empty and the lists sorted.
    doc.SwitchViewOrder(!settings.ByGroup);
    CheckSorted(doc.Rows(), false);
    if (!doc.Scratch().Empty()) std::abort();

    if (!settings.ByGroup) {
        const std::string out = dir + (isLong ? "/out.fye" : "/out.fya");
        settings.FileName = out;
        if (!doc.WriteCatalog()) std::abort();
        const fylo::TextBatch back = fylo::ReadLineFile(out);
        if (back.Count() != doc.Rows().Count()) std::abort();
        for (std::size_t i = 0; i < back.Count(); ++i)
            if (back[i] != doc.Rows()[i]) std::abort();
    }
    return 0;
}
