#pragma once
// Reads the rows of a database file's table leaf pages straight from its bytes, without its schema or the pages
// above the leaves: what is left to read when those are wrecked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

struct PageField {
    enum Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  ///< Text or blob.
};

struct PageRecord {
    std::int64_t rowid = 0;
    std::vector<PageField> fields;
};

/// Every whole record on the table leaf pages of the database image `bytes`, page by page, and on pages whose own
/// header is wrecked, wherever one parses. Pages on the free list are left out while the file's header still says
/// where that list is; without it, the page size is found from where the tree pages begin. A page or cell that does
/// not parse is skipped; nothing is read outside `bytes`.
std::vector<PageRecord> tableLeafRecords(std::string_view bytes);

}  // namespace zel
