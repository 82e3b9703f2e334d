// Script lines: formatting four values and reading the line back gives the
// values again whenever each fits its six characters.
#include "app/script_line.h"
#include "fuzz/fuzz_check.h"
#include "ui/str_to_int.h"

#include <array>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::array<int32_t, 4> values{};
    for (int32_t& value : values)
        value = input.ConsumeIntegral<int32_t>();
    const QString line = formatScriptLine(values[0], values[1], values[2], values[3]);
    bool allFit = true;
    for (int32_t value : values)
        allFit = allFit && value >= -99999 && value <= 999999;
    if (allFit) {
        FUZZ_CHECK(line.size() == 24);
        for (size_t i = 0; i < values.size(); ++i)
            FUZZ_CHECK(tryStrToInt(line.mid(static_cast<qsizetype>(i) * 6, 6)) == values[i]);
    }
    return 0;
}
