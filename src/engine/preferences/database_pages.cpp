#include "engine/preferences/database_pages.hpp"

#include <cstring>
#include <optional>
#include <set>

namespace zel {
namespace {

constexpr unsigned char tableLeaf = 0x0d;
constexpr std::string_view magic("SQLite format 3\0", 16);

/// The layout of the file: its page size and how much of each page holds data.
struct Layout {
    size_t pageSize = 0;
    size_t usable = 0;
};

class Image {
public:
    Image(std::string_view bytes, Layout layout) : bytes_(bytes), layout_(layout) {}

    size_t pages() const { return (bytes_.size() + layout_.pageSize - 1) / layout_.pageSize; }
    /// The bytes of page `number` (counted from 1), cut to its usable part: shorter for a file cut short, empty past
    /// its end.
    std::string_view page(size_t number) const {
        if (number == 0 || number > pages()) return {};
        return bytes_.substr((number - 1) * layout_.pageSize, layout_.usable);
    }
    size_t usable() const { return layout_.usable; }

private:
    std::string_view bytes_;
    Layout layout_;
};

unsigned byteAt(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

std::optional<std::uint32_t> be(std::string_view s, size_t at, size_t width) {
    if (at > s.size() || s.size() - at < width) return std::nullopt;
    std::uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = v << 8 | byteAt(s, at + i);
    return static_cast<std::uint32_t>(v);
}

/// A variable-length integer: seven bits a byte, high bit first, the ninth byte whole.
bool varint(std::string_view s, size_t& at, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= s.size()) return false;
        unsigned b = byteAt(s, at++);
        if (i == 8) {
            value = value << 8 | b;
            return true;
        }
        value = value << 7 | (b & 0x7f);
        if (!(b & 0x80)) return true;
    }
    return true;
}

/// The payload of a cell: its bytes on the page, then its overflow chain. Empty optional when the chain breaks.
std::optional<std::string> payload(const Image& image, std::string_view page, size_t at, std::uint64_t size) {
    size_t u = image.usable();
    size_t maxLocal = u - 35;
    size_t minLocal = (u - 12) * 32 / 255 - 23;
    size_t local = size;
    if (size > maxLocal) {
        size_t k = minLocal + (size - minLocal) % (u - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (at > page.size() || page.size() - at < local) return std::nullopt;
    std::string out(page.substr(at, local));
    if (local == size) return out;
    auto next = be(page, at + local, 4);
    // A chain that comes back to a page it has been through is broken.
    std::set<std::uint32_t> seen;
    while (out.size() < size) {
        if (!next || !seen.insert(*next).second) return std::nullopt;
        std::string_view overflow = image.page(*next);
        if (overflow.size() < 4) return std::nullopt;
        size_t take = std::min<size_t>(size - out.size(), overflow.size() - 4);
        out.append(overflow.substr(4, take));
        next = be(overflow, 0, 4);
    }
    return out;
}

std::optional<PageRecord> record(std::string_view body, std::int64_t rowid) {
    PageRecord r;
    r.rowid = rowid;
    size_t at = 0;
    std::uint64_t headerSize;
    if (!varint(body, at, headerSize) || headerSize > body.size() || headerSize < at) return std::nullopt;
    size_t data = headerSize;
    while (at < headerSize) {
        std::uint64_t type;
        if (!varint(body, at, type) || at > headerSize) return std::nullopt;
        PageField f;
        size_t width = 0;
        switch (type) {
        case 0: break;
        case 1: width = 1; break;
        case 2: width = 2; break;
        case 3: width = 3; break;
        case 4: width = 4; break;
        case 5: width = 6; break;
        case 6:
        case 7: width = 8; break;
        case 8:
        case 9: f.kind = PageField::Integer, f.integer = type == 9; break;
        case 10:
        case 11: return std::nullopt;
        default: width = (type - 12) / 2; f.kind = type % 2 ? PageField::Text : PageField::Blob;
        }
        if (data > body.size() || body.size() - data < width) return std::nullopt;
        if (type >= 1 && type <= 7) {
            std::uint64_t v = 0;
            for (size_t i = 0; i < width; ++i) v = v << 8 | byteAt(body, data + i);
            if (type == 7) {
                f.kind = PageField::Real;
                std::memcpy(&f.real, &v, sizeof v);
            } else {
                // Sign-extend from the stored width.
                unsigned shift = unsigned(64 - 8 * width);
                f.kind = PageField::Integer;
                f.integer = static_cast<std::int64_t>(v << shift) >> shift;
            }
        } else if (type >= 12) {
            f.bytes.assign(body.substr(data, width));
        }
        data += width;
        r.fields.push_back(std::move(f));
    }
    // A record is exactly its header and its fields; anything else is not one.
    if (data != body.size()) return std::nullopt;
    return r;
}

/// The record of the cell at `at`, or nothing when no whole record starts there.
std::optional<PageRecord> cell(const Image& image, std::string_view page, size_t at) {
    std::uint64_t size, rowid;
    if (!varint(page, at, size) || !varint(page, at, rowid) || size == 0) return std::nullopt;
    if (size > image.pages() * image.usable()) return std::nullopt;
    auto body = payload(image, page, at, size);
    if (!body) return std::nullopt;
    return record(*body, static_cast<std::int64_t>(rowid));
}

bool isBtreePage(unsigned type) { return type == 0x02 || type == 0x05 || type == 0x0a || type == tableLeaf; }

/// Whether `page` starts with a tree page's header whose cells all lie within `pageSize` bytes.
bool plausiblePage(std::string_view page, size_t pageSize) {
    if (page.size() < 12 || !isBtreePage(byteAt(page, 0))) return false;
    size_t header = byteAt(page, 0) == 0x02 || byteAt(page, 0) == 0x05 ? 12 : 8;
    size_t cells = *be(page, 3, 2);
    if (cells == 0 || header + 2 * cells > page.size()) return false;
    for (size_t i = 0; i < cells; ++i) {
        size_t at = *be(page, header + 2 * i, 2);
        if (at < header + 2 * cells || at >= pageSize) return false;
    }
    return true;
}

/// How many bytes of pages with a wrecked header are searched for cells, at most: a saved game is a few pages, and
/// a large file of garbage would otherwise hold up the start for seconds.
constexpr size_t searchLimit = size_t(1) << 20;

void leafRecords(const Image& image, size_t number, std::vector<PageRecord>& out, size_t& searched) {
    std::string_view page = image.page(number);
    size_t header = number == 1 ? 100 : 0;
    if (page.size() < header + 8) return;
    unsigned type = byteAt(page, header);
    size_t cells = *be(page, header + 3, 2);
    size_t pointers = header + 8;
    if (type == tableLeaf && cells <= (page.size() - pointers) / 2) {
        for (size_t i = 0; i < cells; ++i) {
            size_t at = *be(page, pointers + 2 * i, 2);
            if (at < pointers + 2 * cells || at >= page.size()) continue;
            if (auto r = cell(image, page, at)) out.push_back(std::move(*r));
        }
        return;
    }
    if (isBtreePage(type) || searched >= searchLimit) return;
    searched += page.size();
    // A page whose header is wrecked may still hold whole cells: every place on it where one parses is taken.
    // Pages that are no tree page at all (overflow pages) are read too; what they hold rarely parses as a record
    // of the right shape, and the caller keeps only those.
    for (size_t at = 0; at < page.size(); ++at)
        if (auto r = cell(image, page, at)) out.push_back(std::move(*r));
}

/// The pages the header's free list names: trunk pages and the leaves each lists.
std::set<size_t> freePages(const Image& image, std::string_view header) {
    std::set<size_t> free;
    auto trunk = be(header, 32, 4);
    while (trunk && *trunk && free.size() <= image.pages() && free.insert(*trunk).second) {
        std::string_view page = image.page(*trunk);
        if (page.size() < 8) break;
        size_t leaves = *be(page, 4, 4);
        for (size_t i = 0; i < leaves && 8 + 4 * i + 4 <= page.size(); ++i) free.insert(*be(page, 8 + 4 * i, 4));
        trunk = be(page, 0, 4);
    }
    return free;
}

std::vector<PageRecord> scan(std::string_view bytes, Layout layout, bool headerValid) {
    Image image(bytes, layout);
    std::set<size_t> free;
    if (headerValid) free = freePages(image, bytes);
    std::vector<PageRecord> out;
    size_t searched = 0;
    for (size_t n = 1; n <= image.pages(); ++n)
        if (!free.count(n)) leafRecords(image, n, out, searched);
    return out;
}

}  // namespace

std::vector<PageRecord> tableLeafRecords(std::string_view bytes) {
    if (bytes.size() >= 100 && bytes.substr(0, 16) == magic) {
        size_t pageSize = byteAt(bytes, 16) << 8 | byteAt(bytes, 17);
        if (pageSize == 1) pageSize = 65536;
        size_t reserved = byteAt(bytes, 20);
        if (pageSize >= 512 && !(pageSize & (pageSize - 1)) && pageSize - reserved >= 480)
            return scan(bytes, {pageSize, pageSize - reserved}, true);
    }
    // The header is gone: the page size is the one at whose boundaries the most tree pages begin whose cells all
    // lie within a page of that size.
    size_t best = 4096, most = 0;
    for (size_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        size_t pages = 0;
        for (size_t at = pageSize; at < bytes.size(); at += pageSize)
            pages += plausiblePage(bytes.substr(at, pageSize), pageSize);
        if (pages > most) best = pageSize, most = pages;
    }
    return scan(bytes, {best, best}, false);
}

}  // namespace zel
