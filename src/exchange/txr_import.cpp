#include "exchange/txr_import.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "data/code_table_schema.h"
#include "data/code_tables.h"
#include "data/database_faults.h"
#include "data/globals.h"
#include "data/list_queries.h"
#include "data/photo_files.h"
#include "data/recipe_references.h"
#include "data/reference_lists.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "exchange/inbox_files.h"
#include "exchange/merged_files.h"
#include "exchange/pass_over.h"
#include "exchange/received_pictures.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/engine.h"
#include "platform/jet/error.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

constexpr int MaxGroups = 1000;
const char* const ListEnd = "-";

// A group line "-" where a unit or name belongs.
struct Malformed {};
// A find-or-add that answered -1 without an error of its own.
struct LookupFailed {};

class TxrLines {
 public:
  explicit TxrLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool atEnd() const { return next_ >= lines_.size(); }
  const std::string& read() {
    if (atEnd()) throw vb::Error(62, "Input past end of file");
    return lines_[next_++];
  }
  // Line `i` of the file (0-based), "" when the file is shorter.
  std::string header(std::size_t i) const { return i < lines_.size() ? lines_[i] : std::string(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

long checked(long code) {
  if (code == -1) throw LookupFailed{};
  return code;
}

// A text recipe file carries the decimal mark of the machine that wrote it,
// and its quantities are per serving, so "1,125" is common: a number with one
// comma and no point takes the comma as its decimal mark, whatever the
// locale here. What is no number fails as a conversion does.
double txrNumber(std::string text) {
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos)
    text[text.find(',')] = '.';
  return vb::CDbl(text);
}

// The name cut to the column of its code table that stores it, before the
// look-up, so that the same long name finds the row its cut form made: a
// name too long for its column is no reason to lose the recipe.
std::string cutToColumn(const std::string& name, const CodeTable& t) {
  return vb::Left(name, gdbRecipes.TableDefs()[t.table].Fields(t.nameField).Size());
}

// Failures that say nothing about the file: it is kept for a later try.
bool notTheFilesFault(long number) {
  using namespace jet::err;
  for (long n : {Locked, NotUpdatable, DiskFull, DiskError, TransactionLost, CannotOpenFile, ObjectClosed,
                 FileInUse})
    if (number == n) return true;
  return false;
}

// Reads the file and writes the recipe, its lines and keywords.
void importRecipe(TxrLines& file, PlacedPicture& placed) {
  jet::Recordset recipes = gdbRecipes.OpenRecordset("Recipe", jet::dbOpenDynaset);
  jet::Recordset details = gdbRecipes.OpenRecordset("Details", jet::dbOpenDynaset);
  const long code = fctNewRecipeCode();
  std::vector<std::string> header;
  for (int i = 0; i < 7; ++i) header.push_back(file.read());

  // Another collection's language number may name no language here; the
  // search would never find the recipe under it, nor the lists its category.
  const long language = checked(fctLanguageHereOrDefault(vb::CLng(header[5])));
  std::string name = vb::Trim(header[0]);
  if (name.empty()) name = "*";
  std::string category = vb::Trim(header[1]);
  const long categoryCode = checked(fctFindOrAddCategory(category, language));
  subAddKeywords(code, category);
  const double yield = txrNumber(vb::Trim(header[2]));
  std::string portionUnit = cutToColumn(vb::Trim(header[3]), PortionUnitTable);
  const long portionUnitCode = checked(fctFindOrAddPortionUnit(portionUnit, language));
  // Only the picture that came along, placed in Photos/ without replacing
  // one of the user's: a name in Photos/ that is not its own (none came, or
  // no free name was left) would show another picture with this recipe.
  std::string picture = vb::Trim(header[4]);
  placed = fctHasPictureExtension(picture) ? fctPlaceReceivedPicture(picture) : PlacedPicture{};
  picture = placed.name;

  int count = 0;
  while (!file.atEnd() && count < MaxGroups) {
    const std::string quantity = file.read();
    if (quantity == ListEnd) break;
    const std::string unit = file.read();
    if (unit == ListEnd) throw Malformed{};
    const std::string ingredient = file.read();
    if (ingredient == ListEnd) throw Malformed{};
    const std::string qty = vb::Trim(quantity);
    std::string unitName = vb::Trim(unit);
    const long unitCode = fctFindOrAddUnitChecked(unitName, language);
    const std::string ingredientName = vb::Trim(ingredient);
    details.AddNew();
    details.Fields("CodeRecipe").setValue(code);
    ++count;
    details.Fields("Name").setValue(ingredientName.empty() ? vb::Variant::null() : vb::Variant(vb::Left(ingredientName, 255)));
    details.Fields("Qty").setValue(qty.empty() ? 0.0 : txrNumber(qty));
    details.Fields("Unit").setValue(unitCode);
    details.Fields("Position").setValue(count);
    details.Fields("Type").setValue(vb::Variant::byte(1));
    details.Fields("SecondCode").setValue(0);
    details.Update();
  }

  const std::string note = vb::Trim(file.read());
  std::string source = file.atEnd() ? std::string() : cutToColumn(vb::Trim(file.read()), SourceTable);
  const long sourceCode = source.empty() ? fctFindOrAddChefZero() : checked(fctFindOrAddSource(source));

  recipes.AddNew();
  recipes.Fields("Code").setValue(code);
  recipes.Fields("Name").setValue(vb::Left(name, 150));
  recipes.Fields("Category").setValue(categoryCode);
  recipes.Fields("Picture").setValue(picture.empty() ? vb::Variant::null() : vb::Variant(picture));
  recipes.Fields("Language").setValue(language);
  recipes.Fields("PortionValue").setValue(yield);
  recipes.Fields("PortionUnit").setValue(portionUnitCode);
  recipes.Fields("SourceNum").setValue(sourceCode);
  recipes.Fields("Selected").setValue(false);
  recipes.Fields("Counter").setValue(0);
  recipes.Fields("Value").setValue(vb::Variant::byte(0));
  recipes.Fields("Main").setValue(true);
  recipes.Fields("Note").setValue(note.empty() ? vb::Variant::null() : vb::Variant(note));
  // The search text of the lines stored above.
  const std::string ingredients = fctGetIngredientText(code);
  recipes.Fields("Ingredients").setValue(ingredients.empty() ? vb::Variant::null() : vb::Variant(ingredients));
  recipes.Update();
  recipes.Close();
  details.Close();
}

void showFailure(long number) {
  vb::MsgBox(fctGetText(2160) + " (" + std::to_string(number) + ")", vb::vbCritical, "Cookvault Software ");
}

void showTooLarge(const std::string& name, const std::string& path) {
  std::error_code ec;
  const double megabytes = static_cast<double>(std::filesystem::file_size(path, ec)) / (1024.0 * 1024.0);
  char size[32];
  std::snprintf(size, sizeof size, "%.1f MB", ec ? 0.0 : megabytes);
  vb::MsgBox(fctGetText(9529) + "\r" + name + " (" + size + ")", vb::vbCritical, "Cookvault Software ");
}

// Kept for a later try: a full disk says so, as no number would.
void showKept(long number, const std::string& path) {
  if (number == jet::err::DiskFull)
    vb::MsgBox(fctGetText(9530) + "\r" + path, vb::vbExclamation, "Cookvault Software ");
  else
    showFailure(number);
}

}  // namespace

TxrOutcome fctImportTxrFile(const std::string& folder, const std::string& file, InboxClaim* claim,
                            const std::string& digest, bool report) {
  std::ifstream in(folder + file, std::ios::binary);
  if (!in) {
    if (report) showFailure(53);  // file not found
    return TxrOutcome::Kept;
  }
  // Read no further than a recipe can reach: a huge file would take many
  // times its size in memory.
  std::string bytes(MaxTxrFileBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  in.close();
  const std::string name = claim ? claim->name() : file;
  if (bytes.size() > MaxTxrFileBytes) {
    showTooLarge(name, folder + file);
    return TxrOutcome::SetAside;
  }
  // Text holds no NUL: it would end a name or line where the file does not.
  if (bytes.find('\0') != std::string::npos) {
    vb::MsgBox(fctGetText(2155), vb::vbCritical, "Cookvault Software ");
    return TxrOutcome::Refused;
  }
  TxrLines lines(fctSplitTxrLines(bytes));
  bytes = std::string();

  // Keyword and ingredient rows are written before the recipe row under its
  // new code: one transaction keeps a failed file from leaving them behind.
  PlacedPicture placed;
  bool began = false;
  auto undo = [&] {
    if (began) fctPassOver([] { jet::DBEngine::Rollback(); });
    if (placed.created) fctDeleteFile(fctPhotosPath(placed.name));
  };
  try {
    if (claim && fctMergedBefore(name, digest) > 0) return TxrOutcome::ImportedBefore;
    jet::DBEngine::BeginTrans();
    began = true;
    importRecipe(lines, placed);
    if (claim) {
      subNoteMerged(name, digest, 1);
      claim->committing();
    }
    jet::DBEngine::CommitTrans();
    if (!placed.name.empty()) fctDeleteFile(fctInboxPath(vb::Trim(lines.header(4))));
    return TxrOutcome::Imported;
  } catch (const Malformed&) {
    undo();
    vb::MsgBox(fctGetText(2155), vb::vbCritical, "Cookvault Software ");
  } catch (const LookupFailed&) {
    undo();
    showFailure(0);
  } catch (const vb::Error& e) {
    undo();
    if (notTheFilesFault(e.number())) {
      if (report) showKept(e.number(), folder + name);
      return TxrOutcome::Kept;
    }
    showFailure(e.number());
  } catch (const std::exception&) {
    undo();
    showFailure(0);
  }
  return TxrOutcome::Refused;
}

void subAddKeywords(long code, std::string& keywords) {
  for (int pass = 0; pass < 4; ++pass) keywords = vb::Replace(keywords, "  ", " ");
  keywords = vb::Replace(keywords, " ,", ",");
  keywords = vb::Replace(keywords, ", ", ",");
  keywords = vb::LCase(vb::Trim(keywords));
  if (keywords.empty() || keywords.back() != ',') keywords += ",";
  try {
    std::size_t start = 0;
    for (std::size_t comma = keywords.find(','); comma != std::string::npos; comma = keywords.find(',', start)) {
      const std::string keyword = keywords.substr(start, comma - start);
      start = comma + 1;
      jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Code FROM Keyword WHERE Name=" + sqlQuote(keyword),
                                                   jet::dbOpenSnapshot);
      if (!rs.Eof())
        gdbRecipes.Execute("INSERT INTO KeyDetails (CodeRecipe,CodeKey) VALUES (" + std::to_string(code) + "," +
                           std::to_string(vb::CLng(rs.Fields("Code").Value())) + ")");
      else
        gdbRecipes.Execute("INSERT INTO KeyDetails (CodeRecipe,KeyName) VALUES (" + std::to_string(code) + "," +
                           sqlQuote(keyword) + ")");
      rs.Close();
    }
  } catch (const std::exception& e) {
    // Dropping the keywords for the database's own fault would store the
    // recipe without them.
    if (fctIsDatabaseFault(e)) throw;
  }
}
