#pragma once
// Constant names of the DAO object model, with their usual values.

namespace jet {

// OpenRecordset types.
enum RecordsetTypeEnum : int {
  dbOpenDefault = 0,  // table for a local table name, dynaset otherwise
  dbOpenTable = 1,
  dbOpenDynaset = 2,
  dbOpenSnapshot = 4,
};

// OpenRecordset and Execute options (may be or-ed).
enum RecordsetOptionEnum : int {
  dbReadOnly = 4,
  dbFailOnError = 128,
};

// Field types.
enum DataTypeEnum : int {
  dbBoolean = 1,
  dbByte = 2,
  dbInteger = 3,  // 16-bit
  dbLong = 4,     // 32-bit
  dbDouble = 7,
  dbDate = 8,
  dbText = 10,
  dbMemo = 12,
};

// Recordset.EditMode.
enum EditModeEnum : int {
  dbEditNone = 0,
  dbEditInProgress = 1,
  dbEditAdd = 2,
};

// The locale argument of CreateDatabase / CompactDatabase (accepted, ignored).
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

}  // namespace jet
