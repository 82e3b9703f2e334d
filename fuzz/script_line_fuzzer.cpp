// Script lines: any text parses without harm, storing the fields before the
// first bad one and keeping the old values after it; four values that each
// fit six characters come back from their formatted line.
#include "fuzz/fuzz_check.h"
#include "state/script_line.h"
#include "textio/errors.h"
#include "textio/str_to_int.h"
#include "textio/windows1252.h"

#include <array>
#include <cstring>

namespace {

using Values = AxisValues;

// Old values that no field of the input is likely to hold.
constexpr Values oldValues = {-777777, -888888, -999999, -666666};

void checkParse(const QString& line) {
    Values values = oldValues;
    bool converted = true;
    try {
        parseScriptLine(line, values);
    } catch (const ConversionError&) {
        converted = false;
    }
    size_t stored = 0;
    for (; stored < values.size(); ++stored) {
        const auto field = tryStrToInt(line.mid(static_cast<qsizetype>(stored) * 6, 6));
        if (!field)
            break;
        FUZZ_CHECK(values[stored] == *field);
    }
    FUZZ_CHECK(converted == (stored == values.size()));
    for (size_t i = stored; i < values.size(); ++i)
        FUZZ_CHECK(values[i] == oldValues[i]);
}

void checkRoundTrip(const Values& raw) {
    // Six characters hold -99999 to 999999.
    Values values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int32_t>(static_cast<uint32_t>(raw[i]) % 1'099'999u) - 99'999;
    const QString line = formatScriptLine(values);
    FUZZ_CHECK(line.size() == 24);
    Values back = oldValues;
    parseScriptLine(line, back);
    FUZZ_CHECK(back == values);

    // Wider values widen their fields; parsing such a line may fail but must not harm.
    const QString wide = formatScriptLine(raw);
    qsizetype width = 0;
    for (int32_t value : raw)
        width += std::max<qsizetype>(6, QString::number(value).size());
    FUZZ_CHECK(wide.size() == width);
    checkParse(wide);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkParse(decodeWindows1252(QByteArrayView(data, static_cast<qsizetype>(size))));
    Values raw{};
    std::memcpy(raw.data(), data, std::min(size, sizeof raw));
    checkRoundTrip(raw);
    return 0;
}
