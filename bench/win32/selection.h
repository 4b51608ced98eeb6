// Which exports and filters a run times, by name.
#pragma once

#include <string>
#include <vector>

namespace hosted {

// The names that contain one of the texts of a comma-separated list; every name for an empty
// list. A list lets ./run bench time again exactly the figures it is not yet sure of.
class Selection {
  public:
    explicit Selection(const std::string& commaSeparated = "");
    bool Keeps(const std::string& name) const;

  private:
    std::vector<std::string> texts_;
};

}  // namespace hosted
