/*
 * Keeps two maps in step, from relation to attributes and from attribute to relations.
 * registerSchema writes both; the lookups go through entryOf, which answers an unknown key with an
 * empty list and inserts nothing.
 */
#include "frontends/sql/sql_schemas.h"

#include <algorithm>
#include <set>

#include "frontends/sql/sql_errors.h"
#include "frontends/sql/sql_messages.h"

namespace {

// Lookups hand out references to this list, so it has to live as long as the program.
const std::vector<std::string> kNone;

template <class MAP>
const std::vector<std::string>& entryOf(const MAP& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? kNone : found->second;
}

}  // namespace

void SqlSchemas::registerSchema(const std::string& relation, const std::vector<std::string>& attributes) {
    std::set<std::string_view> seen;
    for (const std::string& attribute : attributes) {
        // Checked before either map changes; a repeated attribute would list the relation twice in
        // the index.
        if (seen.insert(attribute).second) continue;
        using namespace sql_messages;
        statementError() << kAttributePrefix << attribute << kDuplicateAttributeMiddle << relation
                         << kDuplicateAttributeSuffix << std::endl;
        endTranslation(1);
    }
    // A schema given again replaces the earlier one, in the index as well.
    if (auto old = schemas_.find(relation); old != schemas_.end()) {
        // Needs the old attribute list, so it runs before the assignment below: when emp(a, b)
        // becomes emp(b, c), emp must leave the entry of a.
        for (const std::string& attribute : old->second) std::erase(attributeIndex_[attribute], relation);
    }
    schemas_[relation] = attributes;
    for (const std::string& attribute : attributes) attributeIndex_[attribute].push_back(relation);
}

const std::vector<std::string>& SqlSchemas::attributesOf(const std::string& relation) const {
    return entryOf(schemas_, relation);
}

const std::vector<std::string>& SqlSchemas::relationsWith(const std::string& attribute) const {
    return entryOf(attributeIndex_, attribute);
}

bool SqlSchemas::hasAttribute(const std::string& relation, const std::string& attribute) const {
    const std::vector<std::string>& attributes = attributesOf(relation);
    return std::find(attributes.begin(), attributes.end(), attribute) != attributes.end();
}
