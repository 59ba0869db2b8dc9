// The relation schemas of one ".sql" file (DATALOG SCHEMA statements and view
// column lists) and the index from attribute names to the relations that have them.
#pragma once

#include <map>
#include <string>
#include <vector>

class SqlSchemas {
  public:
    // Sets the schema of `relation`, replacing an earlier one. An attribute named
    // twice ends the run with status 1.
    void registerSchema(const std::string& relation, const std::vector<std::string>& attributes);
    // The attributes of `relation` in order; empty when it has no schema.
    const std::vector<std::string>& attributesOf(const std::string& relation) const;
    // The relations whose schema has `attribute`, in the order their schemas were registered.
    const std::vector<std::string>& relationsWith(const std::string& attribute) const;
    bool hasAttribute(const std::string& relation, const std::string& attribute) const;

  private:
    std::map<std::string, std::vector<std::string>> schemas_;         // relation -> attributes
    std::map<std::string, std::vector<std::string>> attributeIndex_;  // attribute -> relations
};
