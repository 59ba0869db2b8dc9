#include "driver/option_values.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

template <class Cell>
int parseBoundedOption(const char* prefix, const char* arg, Cell* cell, int low, int high) {
    std::size_t prefixLength = std::strlen(prefix);
    if (std::strncmp(arg, prefix, prefixLength) != 0) return 0;
    const char* rest = arg + prefixLength;
    char* end = nullptr;
    long value = std::strtol(rest, &end, 10);  // out of range gives LONG_MIN/LONG_MAX, refused below
    if (*end == '\0' && low <= value && value <= high) {
        *cell = static_cast<Cell>(value);
    } else {
        std::cerr << "Argument to " << prefix << "<n> must be an integer between " << low << " and " << high
                  << " (inclusive) - ignored.\n";
    }
    return 1;
}

// The digits at `text` as a number, saturating at the largest unsigned value.
unsigned digitsValue(const char* text) {
    unsigned value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        unsigned digit = static_cast<unsigned>(*text - '0');
        if (value > (UINT_MAX - digit) / 10) return UINT_MAX;
        value = value * 10 + digit;
    }
    return value;
}

// Reads an unsigned decimal number at `text`, after blanks and an optional sign, as
// the C library's unsigned conversion does: "-n" is the unsigned negation of n. A
// value beyond the unsigned range saturates, so a huge bound never wraps to a small
// one. False when no digits follow.
bool readUnsigned(const char* text, unsigned& value) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negated = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    value = digitsValue(text);
    if (negated && value != UINT_MAX) value = 0u - value;
    return true;
}

// The warnings of one kind of number list.
struct NumberListTexts {
    bool acceptsNoBound;        // "_" stands for the largest unsigned value
    const char* bad;            // followed by the unreadable rest and "'"
    const char* trailingComma;  // the text ends right after a comma
    const char* empty;          // the list is still empty afterwards
};

constexpr NumberListTexts kCostBoundTexts = {
    true,
    "Warning: costbound specification is bad: '",
    "Warning: costbound specification terminated by comma.",
    "Warning: Empty costbound specification. Using default costbound.",
};

constexpr NumberListTexts kHeuristicTexts = {
    false,
    "Warning: Heuristic specification is bad: '",
    "Warning: Heuristic specification terminated by comma.",
    "Warning: Empty heuristic specification. Using default heuristic.",
};

constexpr const char* kBadDelimiter = "Warning: Heuristic specification contains a bad delimiter: '";

// Reads "N,N,...,N" into `values`; the first malformed spot stops the reading with a
// warning and keeps what was read before it.
void readNumberList(const char* text, const NumberListTexts& texts, std::vector<unsigned>& values) {
    const char* at = text;
    while (*at != '\0') {
        if (texts.acceptsNoBound && *at == '_') {
            values.push_back(UINT_MAX);
            ++at;
        } else {
            unsigned value = 0;
            if (!readUnsigned(at, value)) {
                std::cerr << texts.bad << at << "'\n";
                break;
            }
            values.push_back(value);
            while (std::isdigit(static_cast<unsigned char>(*at))) ++at;
        }
        if (*at == ',') {
            ++at;
            if (*at == '\0') {
                std::cerr << texts.trailingComma << '\n';
                break;
            }
        } else if (*at != '\0') {
            std::cerr << kBadDelimiter << *at << "'\n";
            break;
        }
    }
    if (values.empty()) std::cerr << texts.empty << '\n';
}

}  // namespace

int parseIntOption(const char* prefix, const char* arg, int* cell, int low, int high) {
    return parseBoundedOption(prefix, arg, cell, low, high);
}

int parseUnsignedOption(const char* prefix, const char* arg, unsigned* cell, int low, int high) {
    return parseBoundedOption(prefix, arg, cell, low, high);
}

unsigned unsignedNumber(const char* text) {
    unsigned value = 0;
    readUnsigned(text, value);
    return value;
}

void parseCostBoundSpec(const char* text, std::vector<unsigned>& values) {
    readNumberList(text, kCostBoundTexts, values);
}

void parseHeuristicSpec(const char* text, std::size_t skip, std::vector<unsigned>& list) {
    readNumberList(text + skip, kHeuristicTexts, list);
}

void addNamesToSet(const char* text, NameSet& names) {
    const char* at = text;
    while (*at != '\0') {
        const char* comma = std::strchr(at, ',');
        if (!comma) {
            names.emplace(at);
            return;
        }
        names.emplace(at, comma);
        at = comma + 1;
    }
}

void parseCheckMethod(const char* text, int* cell, const char* refusal) {
    char* end = nullptr;
    unsigned long method = std::strtoul(text, &end, 10);
    if (*end == '\0' && (method == 1 || method == 2)) {
        *cell = static_cast<int>(method) - 1;
    } else {
        std::cerr << refusal << '\n';
    }
}

bool endsWith(const char* text, const char* suffix) {
    if (!text || !suffix) return false;
    std::size_t textLength = std::strlen(text), suffixLength = std::strlen(suffix);
    return textLength >= suffixLength &&
           std::memcmp(text + textLength - suffixLength, suffix, suffixLength) == 0;
}
