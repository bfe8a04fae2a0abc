#pragma once

namespace tervano::db {

class Database;

// A scope that rolls back unless committed. Scopes nest: an inner scope joins the outer
// one, and an inner scope left without commit dooms the whole outer transaction, so a
// multi-step write is either wholly in force or not at all.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the server refuses, or when an inner scope was abandoned.
    void commit();

private:
    Database& m_db;
    bool m_outermost;
    bool m_finished = false;
};

} // namespace tervano::db
