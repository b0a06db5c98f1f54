#pragma once
// OutsideConnection: a connection of a test's own to a save store's database,
// as the sqlite3 tool or a support script would open it. Throws when the
// database cannot be opened or a statement given to exec fails.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace testing_support {

class OutsideConnection {
public:
    explicit OutsideConnection(const std::string& path, int flags = SQLITE_OPEN_READONLY) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("open failed");
    }
    ~OutsideConnection() { sqlite3_close(db_); }
    OutsideConnection(const OutsideConnection&) = delete;
    OutsideConnection& operator=(const OutsideConnection&) = delete;
    // Every row as "col|col", rows joined by "\n".
    std::string query(const std::string& sql) const {
        std::string out;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return "error: " + std::string(sqlite3_errmsg(db_));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!out.empty()) out += "\n";
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (c) out += "|";
                const auto* text = sqlite3_column_text(statement, c);
                out += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
        }
        sqlite3_finalize(statement);
        return out;
    }
    void exec(const std::string& sql) const {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing_support
