// The core's translation hook: English without a translator, the forms a translator gives for
// counts, the places of arguments, and captions that keep their columns in any language.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "core/catalog/layout.h"
#include "core/rows/translate.h"

using namespace fylo;

namespace {

// Installs a translator from a table (source -> text, with "|" between the forms for one and
// for more) for one test, and takes it away again after it.
struct TranslatorFixture : ::testing::Test {
    std::map<std::string, std::string> table;
    void Install() {
        SetTranslator([this](const char*, const char* source, const char*, std::int64_t count) -> std::string {
            const auto found = table.find(source);
            if (found == table.end()) return source;
            const std::string& text = found->second;
            const std::size_t bar = text.find('|');
            if (count < 0 || bar == std::string::npos) return text;
            return count == 1 ? text.substr(0, bar) : text.substr(bar + 1);
        });
    }
    ~TranslatorFixture() override {
        SetTranslator({});
        SetNumberFormat({});
    }
};

}  // namespace

TEST_F(TranslatorFixture, WithoutTranslatorEveryTextIsTheEnglishOne) {
    EXPECT_EQ(Translate("Ctx", "Save changes?"), "Save changes?");
    struct Case {
        std::int64_t count;
        const char* expected;
    };
    for (const Case& c : {Case{0, "0 rows added"}, Case{1, "1 row added"}, Case{2, "2 rows added"},
                          Case{1234567, "1234567 rows added"}})
        EXPECT_EQ(TranslateCount("Ctx", "%n rows added", "%n row added", c.count), c.expected) << c.count;
}

TEST_F(TranslatorFixture, ATranslatorChoosesItsFormsAndTheNumbersItsDigits) {
    table["%n rows added"] = "%n Zeile hinzugefügt|%n Zeilen hinzugefügt";
    Install();
    SetNumberFormat([](std::int64_t n) { return n == 1234 ? std::string("1.234") : std::to_string(n); });
    EXPECT_EQ(TranslateCount("Ctx", "%n rows added", "%n row added", 1), "1 Zeile hinzugefügt");
    EXPECT_EQ(TranslateCount("Ctx", "%n rows added", "%n row added", 1234), "1.234 Zeilen hinzugefügt");
    // A text it does not know stays English, with the English form for the count.
    EXPECT_EQ(TranslateCount("Ctx", "%n groups", "%n group", 1), "1 group");
    EXPECT_EQ(ShownNumber(1234), "1.234");
}

TEST(Translate, ArgumentsGoWhereTheLanguagePutsThem) {
    struct Case {
        const char* pattern;
        const char* first;
        const char* second;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 of %2 entries", "3", "10", "3 of 10 entries"},   {"%2: %1", "row", "file", "file: row"},
        {"\"%1\" and %2", "a %2 b", "c", "\"a %2 b\" and c"},  // a value holding a marker stays as it is
        {"%2 then %1", "x", "y %1", "y %1 then x"},           {"no places", "x", "y", "no places"},
    };
    for (const Case& c : cases) EXPECT_EQ(Arg(c.pattern, c.first, c.second), c.expected) << c.pattern;
    EXPECT_EQ(Arg("Unable to write to %1", "/tmp/x"), "Unable to write to /tmp/x");
}

TEST_F(TranslatorFixture, HeaderCaptionsKeepTheirColumnsWhateverTheWords) {
    AppSettings settings;
    RowLayout layout{settings};
    layout.SetCatalogKind(ckDos);
    // Longer and shorter words: each caption is cut or filled to stand above its column.
    table = {{"Filename", "Dateiname"}, {"Ext", "Erweiterung"}, {"Grp", "G"}, {"Group description", "Gruppe"}};
    Install();
    EXPECT_EQ(layout.HeaderByName(), "Dateinam Erw G   Gruppe");
    EXPECT_EQ(layout.HeaderByGroup(), "G   Dateinam Erw Gruppe");
    // Letters of two bytes count as one column each.
    table = {{"Filename", "Größe"}};
    EXPECT_EQ(layout.HeaderByName(), "Größe    Ext Grp Group description");
}
