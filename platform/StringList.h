#pragma once

#include <string>
#include <vector>

// An ordered list of 8-bit script lines. Lines are bytes, compared exactly.
class TStringList {
  public:
    int Count() const { return static_cast<int>(lines.size()); }
    // Throws EStringListError outside 0..Count()-1.
    const std::string& Get(int index) const;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Delete(int index);
    void Clear() { lines.clear(); }

    const std::vector<std::string>& Lines() const { return lines; }

  private:
    std::vector<std::string> lines;
};
