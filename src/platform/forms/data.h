#pragma once
// The data control: opens DatabaseName (sharing the connection of every
// other Database of that file) and runs RecordSource. Bound grids and combos
// read and write through its recordset; moving the recordset by code moves
// the bound grid's current row.

#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"

namespace vb {

class DataBound;

class Data : public Control {
 public:
  Data(Form* form, std::string name);
  ~Data() override;
  std::string typeName() const override { return "Data"; }

  const std::string& DatabaseName() const { return databaseName_; }
  void setDatabaseName(const std::string& path) { databaseName_ = path; }
  // SQL in the Jet dialect or a table name; "" then Refresh unbinds.
  const std::string& RecordSource() const { return recordSource_; }
  void setRecordSource(const std::string& source) { recordSource_ = source; }
  // dbOpenTable 1, dbOpenDynaset 2 (default), dbOpenSnapshot 4.
  int RecordsetType() const { return recordsetType_; }
  void setRecordsetType(int t) { recordsetType_ = t; }
  bool ReadOnly() const { return readOnly_; }
  void setReadOnly(bool v) { readOnly_ = v; }
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c) { caption_ = c; }

  // Re-runs the record source; the recordset stands on its first row and
  // every bound control re-reads. An invalid source raises the engine's
  // error (the bound controls are then empty).
  void Refresh();
  // The open recordset; raises 91 when there is none.
  jet::Recordset& Recordset();
  bool hasRecordset() const { return !recordset_.isNothing(); }
  jet::Database& Database();
  // Writes the pending edits of the bound controls (grid rows).
  void UpdateRecord();
  // Drops the recordset and this control's hold on the database file, as
  // unloading its form does, so the file can be closed, compacted or repaired.
  void closeConnection();
  // Incremented at every Refresh (bound controls compare it).
  long generation() const { return generation_; }

  // Layer internals.
  void attach(DataBound* b);
  void detach(DataBound* b);
  const std::vector<DataBound*>& bound() const { return bound_; }

 private:
  std::string databaseName_, recordSource_, caption_;
  int recordsetType_ = 2;
  bool readOnly_ = false;
  jet::Database database_;
  jet::Recordset recordset_;
  long generation_ = 0;
  std::vector<DataBound*> bound_;
};

// A control bound to a data control.
class DataBound {
 public:
  virtual ~DataBound() = default;
  // The data control re-ran its source.
  virtual void dataRefreshed() = 0;
  // Write pending edits now (UpdateRecord).
  virtual void commitPending() {}
  virtual void dataControlGone() = 0;
  // The data control let go of its recordset: drop every cursor on it.
  virtual void connectionClosed() {}
};

}  // namespace vb
