/*
 * Recovers save entries by walking the database's pages one after another instead of descending
 * its tree. Pages loads the database file and its log whole, checks the log, settles the page size
 * and collects the free list. salvageSaveEntries then passes the number of each page that is not
 * free to readIndexPage, which finds the cells; payload gathers a cell's bytes and decodeRecord
 * turns them into an entry. Damage is reported by an empty view or an empty optional, and the
 * caller skips just that cell or page. Page views point into buffers that Pages owns, while
 * entries hold their own strings.
 */
#include "engine/io/SaveSalvage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

// The layouts read here are SQLite's documented file format: the database
// header, b-tree pages and cells, records, overflow chains, the free list, and
// the write-ahead log's frames with their checksums.

namespace engine {

namespace {

using Bytes = std::string_view;

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWalHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint8_t kIndexInterior = 0x02;
constexpr std::uint8_t kIndexLeaf = 0x0a;

// A file that cannot be opened gives the same empty string as an empty file, so callers need only
// check sizes.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller must have checked that at + width lies inside the bytes, since the indexing here is
// unchecked. The width is at most 4, and the cast keeps bytes above 0x7f from being sign-extended.
// For example, 0x10 0x00 gives 4096.
std::uint32_t bigEndian(Bytes bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

bool validPageSize(std::uint32_t size) {
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 5000 & 4999 is
    // not. The lower bound also rules out 0.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// A varint of at most nine bytes at `at`; advances `at`. Empty past the end.
std::optional<std::uint64_t> varint(Bytes bytes, std::size_t& at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= bytes.size()) return std::nullopt;
        const auto byte = std::uint8_t(bytes[at++]);
        // Eight bytes give seven bits each and the ninth gives all eight, which makes 64. A
        // shorter one ends at the first byte with a clear top bit: 0x81 0x00 is 1 << 7 | 0, or
        // 128.
        if (i == 8) return value << 8 | byte;
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

// The log's checksum: pairs of 32-bit words, in the byte order its magic
// number names, folded into two running sums.
void walChecksum(Bytes bytes, bool bigEndianWords, std::uint32_t& s1, std::uint32_t& s2) {
    auto word = [&](std::size_t at) {
        const auto b = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
        return bigEndianWords ? b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)
                              : b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
    };
    // The sums wrap modulo 2^32, and s2 takes the s1 just updated, so the two lines cannot be
    // swapped. From 0 and 0, the words 1 and 2 give s1 = 1 and s2 = 3; then 3 and 4 give 7 and 14.
    // The sums are passed by reference so that a later call can carry on from them.
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        s1 += word(at) + s2;
        s2 += word(at + 4) + s1;
    }
}

// The database's pages as SQLite would read them: the file's, replaced by
// the log's committed frames.
class Pages {
public:
    explicit Pages(const std::string& databasePath)
        : file_(readWhole(databasePath)), log_(readWhole(databasePath + "-wal")) {
        // The log is read first because its page size is the fallback when the database header is
        // unusable, and because page(1) below must already see a committed replacement of the
        // first page.
        const std::uint32_t logPageSize = readLog();
        pageSize_ = 0;
        if (file_.size() >= kHeaderSize) {
            std::uint32_t size = bigEndian(file_, 16, 2);
            // 65536 does not fit in the two-byte field, so the format writes it as 1.
            if (size == 1) size = 65536;
            if (validPageSize(size)) pageSize_ = size;
        }
        if (!pageSize_) pageSize_ = validPageSize(logPageSize) ? logPageSize : 4096;
        const Bytes first = page(1);
        // The length is given because the signature includes its closing zero byte, which a view
        // made from the literal alone would leave out.
        if (first.size() >= kHeaderSize && first.substr(0, 16) == Bytes("SQLite format 3\0", 16)) {
            // Byte 20 is the space reserved at the end of each page, which cells and overflow data
            // never use. Every payload size calculation depends on this value.
            usable_ = pageSize_ - std::uint8_t(first[20]);
            readFreeList(first);
        } else {
            usable_ = pageSize_;
        }
    }

    [[nodiscard]] std::uint32_t count() const {
        std::uint32_t inFile = pageSize_ ? std::uint32_t(file_.size() / pageSize_) : 0;
        for (const auto& [number, frame] : logPages_) inFile = std::max(inFile, number);
        // A page may exist only in the log, past the end of the file, so the highest log page can
        // raise the count. The last commit's size then caps it: with 10 pages in the file and a
        // commit size of 8, pages 9 and 10 are leftovers.
        return logSize_ ? std::min(inFile, logSize_) : inFile;
    }
    [[nodiscard]] std::uint32_t usable() const { return usable_; }
    [[nodiscard]] bool isFree(std::uint32_t number) const { return free_.count(number) > 0; }

    // The page's bytes, empty when it is not there in full.
    [[nodiscard]] Bytes page(std::uint32_t number) const {
        // Page numbers start at 1; 0 means "none" in page links, and number - 1 would wrap around
        // below.
        if (number == 0) return {};
        if (const auto found = logPages_.find(number); found != logPages_.end()) return found->second;
        if (!pageSize_) return {};
        const std::size_t at = std::size_t(number - 1) * pageSize_;
        if (at + pageSize_ > file_.size()) return {};
        return Bytes(file_).substr(at, pageSize_);
    }

private:
    // Keeps the frames of every commit whose checksums hold, stopping at the
    // first that does not. Returns the log's page size (0 without a log).
    std::uint32_t readLog() {
        const Bytes log(log_);
        if (log.size() < kWalHeaderSize) return 0;
        const std::uint32_t magic = bigEndian(log, 0, 4);
        if (magic != 0x377f0682 && magic != 0x377f0683) return 0;
        const bool bigEndianWords = magic & 1;
        const std::uint32_t pageSize = bigEndian(log, 8, 4);
        if (!validPageSize(pageSize)) return 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        // The sums are not reset after the header: each frame continues from the one before it.
        // Once one frame fails, no later one can be verified, which is why the loop stops there.
        walChecksum(log.substr(0, 24), bigEndianWords, s1, s2);
        if (s1 != bigEndian(log, 24, 4) || s2 != bigEndian(log, 28, 4)) return 0;
        std::map<std::uint32_t, Bytes> uncommitted;
        for (std::size_t at = kWalHeaderSize; at + kFrameHeaderSize + pageSize <= log.size();
             at += kFrameHeaderSize + pageSize) {
            const Bytes header = log.substr(at, kFrameHeaderSize);
            if (header.substr(8, 8) != log.substr(16, 8)) break;  // salts of an older log
            walChecksum(header.substr(0, 8), bigEndianWords, s1, s2);
            walChecksum(log.substr(at + kFrameHeaderSize, pageSize), bigEndianWords, s1, s2);
            if (s1 != bigEndian(header, 16, 4) || s2 != bigEndian(header, 20, 4)) break;
            // A later frame for the same page replaces the earlier one, so a commit publishes the
            // newest image.
            uncommitted[bigEndian(header, 0, 4)] = log.substr(at + kFrameHeaderSize, pageSize);
            // A nonzero size marks the last frame of a transaction. Frames after the final commit
            // stay in the local map and are dropped, so half a transaction never shows.
            if (const std::uint32_t commitSize = bigEndian(header, 4, 4)) {
                for (auto& [number, bytes] : uncommitted) logPages_[number] = bytes;
                uncommitted.clear();
                logSize_ = commitSize;
            }
        }
        return pageSize;
    }

    // Free pages keep nothing we want, and may keep what was deleted. The
    // list is followed only as far as it makes sense.
    void readFreeList(Bytes first) {
        std::uint32_t trunk = bigEndian(first, 32, 4);
        std::set<std::uint32_t> trunks;
        // Inserting each trunk into the set ends the walk if damaged links form a loop.
        while (trunk && trunks.insert(trunk).second) {
            const Bytes bytes = page(trunk);
            if (bytes.size() < 8) break;
            free_.insert(trunk);
            const std::uint32_t leaves = bigEndian(bytes, 4, 4);
            // The leaf count may be damaged, so the page's end limits it as well.
            for (std::uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= bytes.size(); ++i) {
                free_.insert(bigEndian(bytes, 8 + 4 * i, 4));
            }
            trunk = bigEndian(bytes, 0, 4);
        }
    }

    std::string file_;
    std::string log_;
    // The views point into log_, so log_ must stay unchanged after readLog, and a copied Pages
    // would still refer to the original's buffer.
    std::map<std::uint32_t, Bytes> logPages_;
    std::uint32_t logSize_ = 0;  // pages after the last commit, 0 without a log
    std::set<std::uint32_t> free_;
    std::uint32_t pageSize_ = 4096;
    std::uint32_t usable_ = 4096;
};

// A cell's whole payload: the part on the page and its overflow chain.
std::optional<std::string> payload(const Pages& pages, Bytes page, std::size_t at, std::uint64_t size) {
    const std::uint64_t usable = pages.usable();
    // A payload above the first limit keeps only part of itself on the page, chosen so that the
    // overflow pages fill up where possible. With 4096 usable bytes the limits are 1002 and 489.
    // Size 5000 gives k = 489 + 4511 % 4092 = 908, leaving 4092 bytes, exactly one overflow page.
    // Size 1100 gives k = 1100, over the limit, so 489 stay local.
    const std::uint64_t most = (usable - 12) * 64 / 255 - 23;
    const std::uint64_t least = (usable - 12) * 32 / 255 - 23;
    std::uint64_t local = size;
    if (size > most) {
        const std::uint64_t k = least + (size - least) % (usable - 4);
        local = k <= most ? k : least;
    }
    if (at + local > page.size()) return std::nullopt;
    std::string bytes(page.substr(at, local));
    if (local == size) return bytes;
    if (at + local + 4 > page.size()) return std::nullopt;
    std::uint32_t next = bigEndian(page, at + local, 4);
    std::set<std::uint32_t> seen;
    while (bytes.size() < size) {
        // A chain that ends early or returns to a page already read cannot supply the stated size.
        // This also bounds the work when a damaged size is enormous.
        if (!next || !seen.insert(next).second) return std::nullopt;
        const Bytes overflow = pages.page(next);
        if (overflow.size() < usable) return std::nullopt;
        const std::uint64_t take = std::min<std::uint64_t>(size - bytes.size(), usable - 4);
        bytes.append(overflow.substr(4, take));
        next = bigEndian(overflow, 0, 4);
    }
    return bytes;
}

// One (text key, integer or text value) record, or nothing.
std::optional<SaveEntry> decodeRecord(Bytes record) {
    // The header size counts its own bytes. For the key "gold" and the value 5 the record is 03 15
    // 01, the four letters, 05: the types are 21 and 1, the key length is (21 - 13) / 2 = 4, and
    // the value ends exactly at byte 8.
    std::size_t at = 0;
    const auto headerSize = varint(record, at);
    if (!headerSize || *headerSize > record.size() || *headerSize < at) return std::nullopt;
    std::uint64_t types[2];
    for (auto& type : types) {
        const auto read = varint(record, at);
        if (!read || at > *headerSize) return std::nullopt;
        type = *read;
    }
    // The header must end right after two types, so a record with more columns is refused.
    if (at != *headerSize) return std::nullopt;
    auto isText = [](std::uint64_t type) { return type >= 13 && type % 2 == 1; };
    if (!isText(types[0])) return std::nullopt;
    const std::uint64_t keySize = (types[0] - 13) / 2;
    if (at + keySize > record.size()) return std::nullopt;
    SaveEntry entry;
    entry.key = std::string(record.substr(at, keySize));
    at += keySize;
    const std::uint64_t valueType = types[1];
    static constexpr std::size_t kIntegerWidths[] = {0, 1, 2, 3, 4, 6, 8};
    if (isText(valueType)) {
        const std::uint64_t size = (valueType - 13) / 2;
        if (at + size != record.size()) return std::nullopt;
        entry.type = SaveEntry::Type::String;
        entry.text = std::string(record.substr(at, size));
    } else if (valueType == 8 || valueType == 9) {
        if (at != record.size()) return std::nullopt;
        entry.integer = valueType == 9;
    } else if (valueType >= 1 && valueType <= 6) {
        const std::size_t width = kIntegerWidths[valueType];
        if (at + width != record.size()) return std::nullopt;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < width; ++i) bits = bits << 8 | std::uint8_t(record[at + i]);
        // Narrow integers are widened with their sign: the single byte 0xff becomes 255, then all
        // ones, which is -1. Eight-byte values are left out because they need no widening and a
        // shift by 64 is undefined.
        if (width < 8 && (bits >> (width * 8 - 1)) & 1) bits |= ~std::uint64_t(0) << (width * 8);  // sign
        entry.integer = std::int64_t(bits);
    } else {
        return std::nullopt;
    }
    return entry;
}

void readIndexPage(const Pages& pages, std::uint32_t number, std::map<std::string, SaveEntry>& entries) {
    const Bytes page = pages.page(number);
    // Page 1 carries the database header before its b-tree header, yet cell offsets still count
    // from the start of the page.
    const std::size_t header = number == 1 ? kHeaderSize : 0;
    if (page.size() < header + 12) return;
    const auto kind = std::uint8_t(page[header]);
    if (kind != kIndexInterior && kind != kIndexLeaf) return;
    const std::size_t pointers = header + (kind == kIndexLeaf ? 8 : 12);
    const std::uint32_t cells = bigEndian(page, header + 3, 2);
    for (std::uint32_t i = 0; i < cells && pointers + 2 * (i + 1) <= page.size(); ++i) {
        std::size_t at = bigEndian(page, pointers + 2 * i, 2);
        // Interior cells of an index tree hold records of their own, not just copies of keys, so
        // skipping these pages would lose entries.
        if (kind == kIndexInterior) at += 4;  // the left child's page number
        if (at >= pages.usable()) continue;
        const auto size = varint(page, at);
        if (!size) continue;
        const auto bytes = payload(pages, page, at, *size);
        if (!bytes) continue;
        // emplace leaves an existing key alone, so the order in which pages are visited decides
        // which duplicate wins.
        if (auto entry = decodeRecord(*bytes)) entries.emplace(entry->key, std::move(*entry));
    }
}

}  // namespace

std::vector<SaveEntry> salvageSaveEntries(const std::string& databasePath) {
    const Pages pages(databasePath);
    std::map<std::string, SaveEntry> entries;
    if (pages.usable() >= 480) {  // below it the cell formulas mean nothing
        // Going upwards matters here, because the first entry found for a key is the one kept.
        for (std::uint32_t number = 1; number <= pages.count(); ++number) {
            if (!pages.isFree(number)) readIndexPage(pages, number, entries);
        }
    }
    std::vector<SaveEntry> list;
    list.reserve(entries.size());
    for (auto& [key, entry] : entries) list.push_back(std::move(entry));
    return list;
}

}  // namespace engine
