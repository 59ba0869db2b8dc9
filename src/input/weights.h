// Weights and levels of weak constraints: "[Weight:Level]", weights with up to
// three decimals stored in thousandths, and the one format all weak constraints share.
#pragma once

#include <optional>
#include <string_view>

#include "core/term.h"
#include "input/statement_store.h"

// How the weak constraints of a run write their weights; the first fixes it.
enum WeightFormat : int {
    WEIGHT_FORMAT_UNSET = 0,
    WEIGHT_FORMAT_NONE = 1,              // no brackets: weight 1, level 1
    WEIGHT_FORMAT_LEVEL_ONLY = 2,        // [:L]
    WEIGHT_FORMAT_WEIGHT_ONLY = 3,       // [W:]
    WEIGHT_FORMAT_WEIGHT_AND_LEVEL = 4,  // [W:L]
};
extern WeightFormat weakConstraintWeightFormat;

// A written weight in thousandths: the integer part and, when given, the digits
// after the point (the first three count; more are reported and dropped). A
// weight that does not fit an int in thousandths is reported; it becomes the
// largest one.
int weightInThousandths(unsigned integerPart, std::string_view decimals = {});

// The weight and level of a weak constraint written in `format`; none (and a
// report) when another weak constraint used another format.
std::optional<WeightLevel> makeWeightLevel(WeightFormat format, const TERM& weight, const TERM& level);
