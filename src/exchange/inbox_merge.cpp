#include "exchange/inbox_merge.h"

#include <exception>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "data/photo_files.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_files.h"
#include "exchange/pass_over.h"
#include "exchange/received_pictures.h"
#include "platform/forms/runtime.h"
#include "platform/jet/constants.h"
#include "platform/jet/engine.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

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

// A recordset that adds rows to `table` without reading the table.
jet::Recordset appender(const std::string& table) {
  return gdbRecipes.OpenRecordset("SELECT * FROM " + table + " WHERE False", jet::dbOpenDynaset);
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

void subReportLeftovers(const std::vector<std::string>& files) {
  if (!files.empty()) vb::MsgBox(leftoverMessage(files), vb::vbExclamation);
}

void InboxMerge::subProcessInboxFiles(const std::vector<std::string>& files) {
  mintImportedRecipes = 0;
  std::vector<std::string> setAside;
  for (std::size_t i = 0; i < files.size(); ++i) {
    onImportWindow([&](fmImport& w) { w.prgbarImport.setValue(static_cast<double>(i)); });
    subMergeInboxFile(files[i], setAside);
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
  subReportLeftovers(leftovers);
}

void InboxMerge::subMergeInboxFile(const std::string& file, std::vector<std::string>& setAside) {
  mblnImportError = mblnDatabaseFailed = false;
  InboxClaim claim(file);
  if (!claim.taken()) return;  // another instance merges it
  mClaim = &claim;
  fctImportDatabase(gstrProgramPath + InboxFolder, claim.claimed());
  mClaim = nullptr;
  if (mblnDatabaseFailed) {
    claim.release();  // the recipe database's fault: a later tick tries again
  } else if (mblnImportError && mlngReceivedRecipes != 0) {
    // Deleting a file that failed would lose its recipes without a word; an
    // export without recipes has nothing to lose.
    const std::string kept = claim.setAside();
    if (!kept.empty()) setAside.push_back(kept);
  } else {
    claim.remove();
  }
}

void InboxMerge::fctImportDatabase(const std::string& folder, const std::string& file) {
  mlngReceivedRecipes = -1;
  mMergedRecipes.clear();
  mPlacedPhotos.clear();
  mTakenPictures.clear();
  bool inTransaction = false;
  try {
    // Read-only and without its links: the file comes from outside.
    mdbImport = jet::DBEngine::OpenReceivedDatabase(folder + file);
    mrsImportRecipe = mdbImport.OpenRecordset("Recipe", jet::dbOpenSnapshot);
    const long count = mrsImportRecipe.RecordCount();
    mlngReceivedRecipes = count;
    onImportWindow([&](fmImport& w) { w.prgbarImport.setMax(w.prgbarImport.Max() + count); });
    subReadReceivedLines();
    mCarrier = std::make_unique<NameCarrier>(mdbImport, gdbRecipes, CarryLanguage::Drop);
    // The recipe database refusing to begin or commit (locked, full) is not
    // the file's fault.
    auto database = [&](void (*step)()) {
      try {
        step();
      } catch (const std::exception&) {
        mblnDatabaseFailed = true;
        throw;
      }
    };
    database(jet::DBEngine::BeginTrans);
    inTransaction = true;
    mrsRecipe = appender("Recipe");
    mrsDetails = appender("Details");
    subImportRecipes();
    if (!mblnImportError) subPlacePictures();
    if (mClaim) mClaim->committing();
    database(jet::DBEngine::CommitTrans);
    inTransaction = false;
    for (const std::string& picture : mTakenPictures) fctDeleteFile(fctInboxPath(picture));
  } catch (const std::exception&) {
    mblnImportError = true;
    if (inTransaction) {
      fctPassOver([] { jet::DBEngine::Rollback(); });
      for (const std::string& photo : mPlacedPhotos) fctDeleteFile(fctPhotosPath(photo));
      mintImportedRecipes -= static_cast<long>(mMergedRecipes.size());
    }
  }
  // Released at once, so the file can be deleted after a failed merge too.
  subCloseImport();
}

void InboxMerge::subReadReceivedLines() {
  mReceivedLines.clear();
  jet::Recordset lines = mdbImport.OpenRecordset("Details", jet::dbOpenSnapshot);
  for (; !lines.Eof(); lines.MoveNext()) {
    const vb::Variant recipe = lines.Fields("CodeRecipe").Value();
    if (recipe.isNull()) continue;
    auto v = [&](const char* field) { return lines.Fields(field).Value(); };
    mReceivedLines[vb::CLng(recipe)].push_back(
        {v("SecondCode"), v("Name"), v("Type"), v("Preparation"), v("Qty"), v("Unit")});
  }
  lines.Close();
}

void InboxMerge::subImportRecipes() {
  // Codes and positions are taken inside the transaction, which keeps any
  // other writer out until the commit.
  long code = maxOrZero(gdbRecipes, "SELECT Max(Code) AS MaxCode FROM Recipe");
  mlngPosition = maxOrZero(gdbRecipes, "SELECT Max(Position) AS MaxPosition FROM Details");
  mrsImportRecipe.MoveFirst();  // an empty Recipe table is a failure
  for (; !mrsImportRecipe.Eof(); mrsImportRecipe.MoveNext()) {
    ++code;
    const long position = mlngPosition;
    jet::DBEngine::BeginTrans();  // this recipe with its lines, or nothing of it
    fctImportRecipeLookups(code);
    if (mblnImportError) {
      jet::DBEngine::Rollback();
      mlngPosition = position;
      return;
    }
    fctImportRecipeDetails(code);
    jet::DBEngine::CommitTrans();
    const vb::Variant picture = mrsImportRecipe.Fields("Picture").Value();
    mMergedRecipes.emplace_back(code, picture.isNull() ? std::string() : vb::CStr(picture));
    ++mintImportedRecipes;
    onImportWindow([&](fmImport& w) { w.prgbarImport.setValue(static_cast<double>(mintImportedRecipes)); });
  }
}

void InboxMerge::fctImportRecipeLookups(long code) {
  const jet::Recordset& from = mrsImportRecipe;
  auto carry = [&](CarriedTable table, const char* field) {
    vb::Variant v = from.Fields(field).Value();
    if (!v.isNull()) mrsRecipe.Fields(field).setValue(mCarrier->carry(table, v));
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
    // Only a bare file name: the name later says which file is sent.
    const vb::Variant picture = from.Fields("Picture").Value();
    if (!picture.isNull() && fctIsBarePictureName(vb::CStr(picture))) mrsRecipe.Fields("Picture").setValue(picture);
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
  const vb::Variant received = mrsImportRecipe.Fields("Code").Value();
  if (received.isNull()) return;
  const auto found = mReceivedLines.find(vb::CLng(received));
  if (found == mReceivedLines.end()) return;
  for (const ReceivedLine& line : found->second) {
    ++mlngPosition;
    fctPassOver([&] { mrsDetails.AddNew(); });
    fctPassOver([&] { mrsDetails.Fields("CodeRecipe").setValue(code); });
    const std::pair<const char*, const vb::Variant*> fields[] = {{"SecondCode", &line.secondCode},
                                                                 {"Name", &line.name},
                                                                 {"Type", &line.type},
                                                                 {"Preparation", &line.preparation},
                                                                 {"Qty", &line.qty}};
    for (const auto& [field, value] : fields) fctPassOver([&] { mrsDetails.Fields(field).setValue(*value); });
    fctPassOver([&] {
      if (!line.unit.isNull()) mrsDetails.Fields("Unit").setValue(mCarrier->carry(CarriedTable::Unit, line.unit));
    });
    fctPassOver([&] { mrsDetails.Fields("Position").setValue(mlngPosition); });
    fctPassOver([&] { mrsDetails.Update(); });
    if (mrsDetails.EditMode() != jet::dbEditNone) mrsDetails.CancelUpdate();
  }
}

void InboxMerge::subPlacePictures() {
  // Each received picture once; every merged recipe naming it follows it to
  // its name in Photos/, and the user's own pictures stay as they are.
  std::unordered_map<std::string, PlacedPicture> placed;
  for (const auto& [code, picture] : mMergedRecipes) {
    if (!fctIsBarePictureName(picture)) continue;
    auto it = placed.find(picture);
    if (it == placed.end()) {
      it = placed.emplace(picture, fctPlaceReceivedPicture(picture)).first;
      if (it->second.created) mPlacedPhotos.push_back(it->second.name);
      if (!it->second.name.empty()) mTakenPictures.push_back(picture);
    }
    // A picture that did not come along, or found no free name, leaves the
    // recipe without one: the name in Photos/ is another picture's.
    const std::string& name = it->second.name;
    if (name != picture)
      gdbRecipes.Execute("UPDATE Recipe SET Picture = " + (name.empty() ? std::string("Null") : sqlQuote(name)) +
                             " WHERE Code = " + std::to_string(code),
                         jet::dbFailOnError);
  }
}

void InboxMerge::subCloseImport() {
  for (jet::Recordset* rs : {&mrsImportRecipe, &mrsRecipe, &mrsDetails}) fctPassOver([&] { rs->Close(); });
  fctPassOver([&] { mdbImport.Close(); });
  mCarrier.reset();
  mReceivedLines.clear();
}

std::string InboxMerge::ChangePicName(std::string& name, long code) {
  name = vb::Trim(name);
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : std::to_string(code) + name.substr(dot);
}
