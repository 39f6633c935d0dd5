#include "exchange/inbox_merge.h"

#include <exception>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "exchange/carry_by_name.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_files.h"
#include "exchange/pass_over.h"
#include "platform/forms/runtime.h"
#include "platform/jet/constants.h"
#include "platform/jet/engine.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

// The picture field holds at most this many characters.
constexpr std::size_t PictureSize = 30;

// Works on the progress window when it is open; its failures are passed over.
template <class Step>
void onImportWindow(Step step) {
  if (vb::isLoaded<fmImport>()) fctPassOver([&] { step(vb::form<fmImport>()); });
}

long maxOrZero(const jet::Database& db, const std::string& sql) {
  jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  vb::Variant v = rs.Fields(0).Value();
  rs.Close();
  return v.isNull() ? 0 : vb::CLng(v);
}

// "cake.jpg" gives "cake1.jpg", that one "cake12.jpg"; "" without a ".".
std::string nextPictureName(const std::string& previous, int k) {
  const std::size_t dot = previous.find('.');
  if (dot == std::string::npos) return {};
  return previous.substr(0, dot) + std::to_string(k) + previous.substr(dot);
}

std::string leftoverMessage(const std::vector<std::string>& files) {
  const bool one = files.size() == 1;
  std::string list;
  for (const std::string& f : files) list += (list.empty() ? "" : "\r") + fctInboxPath(f);
  auto t = [](long n) { return fctGetText(n); };
  return t(one ? 1214 : 1219) + "\r\r" + list + "\r\r" + t(one ? 1215 : 1220) + t(one ? 1216 : 1221) +
         t(one ? 1217 : 1222) + "\r\r" + t(one ? 1218 : 1224) + t(1223);
}

}  // namespace

void subImportPause() {
  windowHooks().setStatusText(fctGetText(1174));
  vb::pauseSeconds(1.5);
  windowHooks().setStatusText("");
}

void subRefreshRecipeList() {
  if (!vb::isLoaded<fmRecipe2>()) return;
  fctPassOver([] {
    fmRecipe2& f = vb::form<fmRecipe2>();
    f.dataList.Refresh();
    f.ssList.Refresh();
  });
}

void InboxMerge::subProcessInboxFiles(const std::vector<std::string>& files) {
  mintImportedRecipes = 0;
  std::vector<std::string> setAside;
  for (std::size_t i = 0; i < files.size(); ++i) {
    onImportWindow([&](fmImport& w) { w.prgbarImport.setValue(static_cast<double>(i)); });
    mblnImportError = false;
    fctImportDatabase(gstrProgramPath + InboxFolder, files[i]);
    // Deleting a file that failed would lose its recipes without a word; an
    // export without recipes has nothing to lose.
    if (mblnImportError && mlngReceivedRecipes != 0) {
      const std::string kept = fctSetAsideInboxFile(files[i]);
      if (!kept.empty()) setAside.push_back(kept);
    } else {
      fctDeleteFile(fctInboxPath(files[i]));
    }
  }
  if (mintImportedRecipes < 1) {
    if (vb::isLoaded<fmImport>()) {
      vb::form<fmImport>().Unload();
      vb::release<fmImport>();
    }
  } else {
    glngImportCount += mintImportedRecipes;
    onImportWindow([](fmImport& w) { w.subShowImportCount(); });
    subImportPause();
  }
  std::vector<std::string> leftovers = fctListInbox("*.cmc; *.jpg; *.jpeg");
  leftovers.insert(leftovers.end(), setAside.begin(), setAside.end());
  if (!leftovers.empty()) vb::MsgBox(leftoverMessage(leftovers), vb::vbExclamation);
}

void InboxMerge::fctImportDatabase(const std::string& folder, const std::string& file) {
  mlngReceivedRecipes = -1;
  try {
    mdbImport = jet::DBEngine::OpenDatabase(folder + file);
    mrsImportRecipe = mdbImport.OpenRecordset("Recipe", jet::dbOpenDynaset);
    mrsRecipe = gdbRecipes.OpenRecordset("Recipe", jet::dbOpenDynaset);
    mrsDetails = gdbRecipes.OpenRecordset("Details", jet::dbOpenDynaset);
    const long count = mrsImportRecipe.RecordCount();
    mlngReceivedRecipes = count;
    onImportWindow([&](fmImport& w) { w.prgbarImport.setMax(w.prgbarImport.Max() + count); });
    subImportRecipes();
    if (!mblnImportError) subMovePictures();
  } catch (const std::exception&) {
    mblnImportError = true;
  }
  // Released at once, so the file can be deleted after a failed merge too.
  subCloseImport();
}

void InboxMerge::subImportRecipes() {
  long code = maxOrZero(gdbRecipes, "SELECT Max(Code) AS MaxCode FROM Recipe");
  mrsImportRecipe.MoveFirst();  // an empty Recipe table is a failure
  for (; !mrsImportRecipe.Eof(); mrsImportRecipe.MoveNext()) {
    ++code;
    if (mblnImportError) return;
    fctImportRecipeLookups(code);
    if (mblnImportError) return;
    fctImportRecipeDetails(code);
    ++mintImportedRecipes;
    onImportWindow([&](fmImport& w) { w.prgbarImport.setValue(static_cast<double>(mintImportedRecipes)); });
  }
}

void InboxMerge::fctImportRecipeLookups(long code) {
  const jet::Recordset& from = mrsImportRecipe;
  auto carry = [&](CarriedTable table, const char* field) {
    vb::Variant v = from.Fields(field).Value();
    if (!v.isNull())
      mrsRecipe.Fields(field).setValue(fctCarryByName(mdbImport, gdbRecipes, table, v, CarryLanguage::Drop));
  };
  try {
    mrsRecipe.AddNew();
    mrsRecipe.Fields("Code").setValue(code);
    mrsRecipe.Fields("Name").setValue(from.Fields("Name").Value());
    carry(CarriedTable::Category, "Category");
    if (!from.Fields("PortionValue").Value().isNull())
      mrsRecipe.Fields("PortionValue").setValue(from.Fields("PortionValue").Value());
    carry(CarriedTable::PortionUnit, "PortionUnit");
    mrsRecipe.Fields("Note").setValue(from.Fields("Note").Value());
    carry(CarriedTable::Language, "Language");
    vb::Variant ingredients = from.Fields("Ingredients").Value();
    mrsRecipe.Fields("Ingredients").setValue(ingredients.isNull() ? vb::Variant("No Ingredients") : ingredients);
    if (!from.Fields("Picture").Value().isNull()) mrsRecipe.Fields("Picture").setValue(from.Fields("Picture").Value());
    vb::Variant source = from.Fields("SourceNum").Value();
    mrsRecipe.Fields("SourceNum").setValue(source.isNull() ? vb::Variant(0) : source);
    for (const char* field : {"Counter", "Value", "Main"}) mrsRecipe.Fields(field).setValue(from.Fields(field).Value());
    mrsRecipe.Update();
  } catch (const std::exception&) {
    fctPassOver([&] { mrsRecipe.CancelUpdate(); });
    mblnImportError = true;
  }
}

void InboxMerge::fctImportRecipeDetails(long code) {
  jet::Recordset lines;
  long position = 0;
  try {
    lines = mdbImport.OpenRecordset(
        "SELECT * FROM Details WHERE CodeRecipe = " + std::to_string(vb::CLng(mrsImportRecipe.Fields("Code").Value())),
        jet::dbOpenDynaset);
    position = maxOrZero(gdbRecipes, "SELECT Max(Position) AS MaxPosition FROM Details");
  } catch (const std::exception&) {
    mblnImportError = true;
    return;
  }
  for (; !lines.Eof(); lines.MoveNext()) {
    ++position;
    fctPassOver([&] { mrsDetails.AddNew(); });
    fctPassOver([&] { mrsDetails.Fields("CodeRecipe").setValue(code); });
    for (const char* field : {"SecondCode", "Name", "Type", "Preparation", "Qty"})
      fctPassOver([&] { mrsDetails.Fields(field).setValue(lines.Fields(field).Value()); });
    fctPassOver([&] {
      vb::Variant unit = lines.Fields("Unit").Value();
      if (!unit.isNull())
        mrsDetails.Fields("Unit").setValue(
            fctCarryByName(mdbImport, gdbRecipes, CarriedTable::Unit, unit, CarryLanguage::Drop));
    });
    fctPassOver([&] { mrsDetails.Fields("Position").setValue(position); });
    fctPassOver([&] { mrsDetails.Update(); });
    if (mrsDetails.EditMode() != jet::dbEditNone) mrsDetails.CancelUpdate();
  }
  lines.Close();
}

void InboxMerge::subMovePictures() {
  for (mrsImportRecipe.MoveFirst(); !mrsImportRecipe.Eof(); mrsImportRecipe.MoveNext()) {
    fctPassOver([&] {
      vb::Variant value = mrsImportRecipe.Fields("Picture").Value();
      const std::string picture = value.isNull() ? std::string() : vb::CStr(value);
      if (vb::Trim(picture).empty()) return;
      if (fctMoveFile(fctInboxPath(picture), fctPhotosPath(picture))) return;
      // Taken in Photos/: cake.jpg becomes cake1.jpg, then cake12.jpg ...
      std::string candidate = picture;
      bool moved = false;
      for (int k = 1; k <= 51 && !moved; ++k) {
        candidate = nextPictureName(candidate, k);
        // A name the recipe could not hold stays in Inbox/ and is reported.
        if (candidate.empty() || candidate.size() > PictureSize) return;
        moved = fctMoveFile(fctInboxPath(picture), fctPhotosPath(candidate));
      }
      if (!moved) return;
      jet::Recordset rs = gdbRecipes.OpenRecordset(
          "SELECT Recipe.Code, Recipe.Picture FROM Recipe WHERE Recipe.Picture = " + sqlQuote(picture) +
              " ORDER BY Recipe.Code DESC",
          jet::dbOpenDynaset);
      if (!rs.Eof()) {
        rs.Edit();
        rs.Fields("Picture").setValue(candidate);
        rs.Update();
      }
      rs.Close();
    });
  }
}

void InboxMerge::subCloseImport() {
  for (jet::Recordset* rs : {&mrsImportRecipe, &mrsRecipe, &mrsDetails}) fctPassOver([&] { rs->Close(); });
  fctPassOver([&] { mdbImport.Close(); });
}

std::string InboxMerge::ChangePicName(std::string& name, long code) {
  name = vb::Trim(name);
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : std::to_string(code) + name.substr(dot);
}
