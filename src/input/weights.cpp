/*
 * Converts written weights to integer thousandths and holds weak constraints to one shared
 * notation, which the first call of makeWeightLevel records in a global.
 */
#include "input/weights.h"

#include <climits>
#include <cstdint>

#include "input/parse_error.h"
#include "input/parse_messages.h"

WeightFormat weakConstraintWeightFormat = WEIGHT_FORMAT_UNSET;

int weightInThousandths(unsigned integerPart, std::string_view decimals) {
    if (decimals.size() > 3) {
        printParseMessage(parse_messages::kWeightPrecision);
        decimals = decimals.substr(0, 3);
    }
    int64_t fraction = 0;
    // Missing digits count as 0: after an integer part of 2, "5" gives 2500 and "05" gives 2050.
    for (size_t i = 0; i < 3; ++i) fraction = fraction * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    // Computed in 64 bits, since an int overflows from integer part 2147484 on.
    const int64_t weight = int64_t(integerPart) * 1000 + fraction;
    if (weight > INT_MAX) {
        reportParseError(parse_messages::kWeightTooLarge);
        return INT_MAX;
    }
    return int(weight);
}

std::optional<WeightLevel> makeWeightLevel(WeightFormat format, const TERM& weight, const TERM& level) {
    if (weakConstraintWeightFormat == WEIGHT_FORMAT_UNSET) weakConstraintWeightFormat = format;
    if (weakConstraintWeightFormat != format) {
        reportParseError(parse_messages::kWeightFormat);
        return std::nullopt;
    }
    return WeightLevel{weight, level};
}
