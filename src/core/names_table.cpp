/*
 * Copies each name into its own zero-terminated buffer, so the caller's view need not outlive the
 * constructor call.
 */
#include "core/names_table.h"

#include <cstring>

NAMES_ITEM::NAMES_ITEM(std::string_view name) : name_(new char[name.size() + 1]), length_(name.size()) {
    std::memcpy(name_, name.data(), name.size());
    name_[name.size()] = '\0';
}

std::string NAMES_ITEM::getNegativeName() const {
    if (length_ > 0 && name_[0] == '-') return std::string(view());
    return "-" + std::string(view());
}
