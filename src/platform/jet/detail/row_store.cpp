/*
 * Hands out rows by slot: those below base_ belong to the table and are found by rowid on demand,
 * later ones sit in added_. For a table slot operator[] has loadKeysThrough page in the rowids,
 * then caches a row of Nulls marked as never read. Without openTable base_ stays 0 and every slot
 * is an added row.
 */
#include "platform/jet/detail/row_store.h"

#include "platform/jet/detail/translator.h"

namespace jet::detail {

namespace {
constexpr size_t kChunk = 1024;
constexpr size_t kCachedRows = 4096;
}  // namespace

void RowStore::openTable(sqlite3* db, const std::string& table, size_t count, sqlite3_int64 last, size_t width) {
  db_ = db;
  table_ = table;
  base_ = count;
  last_ = last;
  width_ = width;
}

// Each chunk resumes after the last rowid held, so reaching slot 3000 takes three chunks of 1024.
void RowStore::loadKeysThrough(size_t slot) {
  while (keys_.size() <= slot && !exhausted_) {
    if (!next_)
      next_ = std::make_unique<Stmt>(db_, "SELECT rowid FROM " + quoteName(table_) +
                                              " WHERE rowid > ?1 AND rowid <= ?2 ORDER BY rowid LIMIT ?3");
    next_->reset();
    next_->bindInt(1, keys_.empty() ? INT64_MIN : keys_.back());
    next_->bindInt(2, last_);
    next_->bindInt(3, static_cast<sqlite3_int64>(kChunk));
    size_t before = keys_.size();
    while (next_->step() && keys_.size() < base_) keys_.push_back(sqlite3_column_int64(next_->get(), 0));
    next_->reset();
    // A short chunk means no rowids are left, even if fewer than base_ were found.
    if (keys_.size() - before < kChunk || keys_.size() >= base_) exhausted_ = true;
  }
}

StoredRow& RowStore::operator[](size_t slot) {
  if (slot >= base_) return added_[slot - base_];
  if (auto it = cached_.find(slot); it != cached_.end()) return it->second;
  loadKeysThrough(slot);
  if (cached_.size() >= kCachedRows) {
    // Rows read again come from the file; deleted ones are remembered.
    for (auto it = cached_.begin(); it != cached_.end();) it = it->second.deleted ? std::next(it) : cached_.erase(it);
  }
  StoredRow row;
  row.values.assign(width_, vb::Variant::null());
  row.keys.push_back(slot < keys_.size() ? keys_[slot] : StoredRow::kNoKey);
  row.stamp = StoredRow::kNeverRead;
  return cached_.emplace(slot, std::move(row)).first->second;
}

// A slot missing from the cache counts as not deleted, which holds because eviction spares deleted
// rows.
bool RowStore::deleted(size_t slot) const {
  if (slot >= base_) return added_[slot - base_].deleted;
  auto it = cached_.find(slot);
  return it != cached_.end() && it->second.deleted;
}

}  // namespace jet::detail
