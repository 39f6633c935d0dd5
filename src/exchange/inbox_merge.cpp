#include "exchange/inbox_merge.h"

#include <algorithm>
#include <exception>

#include "browser/fmRecipe2.h"
#include "data/code_table_schema.h"
#include "data/database_faults.h"
#include "data/globals.h"
#include "data/photo_files.h"
#include "data/recipe_references.h"
#include "data/reference_lists.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#include "exchange/inbox_files.h"
#include "exchange/merged_files.h"
#include "exchange/pass_over.h"
#include "exchange/received_pictures.h"
#include "platform/forms/file_lists.h"
#include "platform/forms/runtime.h"
#include "platform/mail/file_digest.h"
#include "platform/jet/constants.h"
#include "platform/jet/engine.h"
#include "platform/jet/error.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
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

// No name, or only blanks.
bool isNameless(const vb::Variant& name) { return name.isNull() || vb::Trim(vb::CStr(name)).empty(); }

// A recordset that adds rows to `table` without reading the table.
jet::Recordset appender(const std::string& table) {
  return gdbRecipes.OpenRecordset("SELECT * FROM " + table + " WHERE False", jet::dbOpenDynaset);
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

void subShowRecipeCounts() {
  if (vb::isLoaded<fmRecipe2>()) fctPassOver([] { vb::form<fmRecipe2>().subShowListCounts(); });
}

void InboxMerge::subProcessInboxFiles(const std::vector<std::string>& files) {
  mintImportedRecipes = 0;
  std::vector<LeftoverFile> left;
  for (std::size_t i = 0; i < files.size(); ++i) {
    onImportWindow([&](fmImport& w) { w.prgbarImport.setValue(static_cast<double>(i)); });
    subMergeInboxFile(files[i], left);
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
  // Whatever else is still there: files that arrived meanwhile, pictures.
  for (const std::string& name : fctListInbox("*.cmc; *.jpg; *.jpeg")) {
    const bool known = std::any_of(left.begin(), left.end(), [&](const LeftoverFile& f) { return f.name == name; });
    const bool waiting = vb::matchesFilePattern(name, "*.cmc");
    // A picture that no recipe can take is set aside by the picture pass,
    // which says so: it is never moved to Photos/.
    if (!known && (waiting || !fctReceivedPictureRefused(name)))
      left.push_back({name, !waiting                    ? Leftover::Picture
                            : fctInboxNameTooLong(name) ? Leftover::NameTooLong
                                                        : Leftover::Waiting});
  }
  subReportLeftovers(left);
}

void InboxMerge::subMergeInboxFile(const std::string& file, std::vector<LeftoverFile>& left) {
  mblnImportError = mblnDatabaseFailed = false;
  mlngDatabaseError = 0;
  if (fctInboxNameTooLong(file)) {
    left.push_back({file, Leftover::NameTooLong});
    return;
  }
  InboxClaim claim(file);
  if (!claim.taken()) return;  // another instance merges it
  mClaim = &claim;
  fctImportDatabase(gstrProgramPath + InboxFolder, claim.claimed());
  mClaim = nullptr;
  if (mblnDatabaseFailed) {
    claim.release();  // the recipe database's fault: a later tick tries again
    const Leftover why = mlngDatabaseError == jet::err::Locked     ? Leftover::Locked
                         : mlngDatabaseError == jet::err::DiskFull ? Leftover::DiskFull
                                                                    : Leftover::DatabaseFailed;
    left.push_back({claim.taken() ? claim.claimed() : file, why});
  } else if (mblnImportError && mlngReceivedRecipes != 0) {
    // Deleting a file that failed would lose its recipes without a word; an
    // export without recipes has nothing to lose.
    const std::string kept = claim.setAside();
    if (!kept.empty()) left.push_back({kept, Leftover::Damaged});
  } else {
    claim.remove();
    if (!claim.taken())
      subForgetMerged(file, mstrDigest);
    else
      left.push_back({claim.claimed(), Leftover::NotDeleted});  // its note keeps it from merging twice
  }
}

void InboxMerge::fctImportDatabase(const std::string& folder, const std::string& file) {
  mlngReceivedRecipes = -1;
  mlngMergedBefore = 0;
  mstrDigest = mail::fileDigest(folder + file);
  // Notes name the file as it arrived, not as it is claimed.
  const std::string receivedName = mClaim ? mClaim->name() : file;
  mMergedRecipes.clear();
  mPlacedPhotos.clear();
  mTakenPictures.clear();
  bool began = false;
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
    auto database = [&](auto step) {
      try {
        step();
      } catch (const std::exception&) {
        mblnDatabaseFailed = true;
        throw;
      }
    };
    std::optional<jet::TransactionLevel> transaction;
    database([&] { transaction.emplace(); });
    began = true;
    mlngMergedBefore = fctMergedBefore(receivedName, mstrDigest);
    mrsRecipe = appender("Recipe");
    mrsDetails = appender("Details");
    subImportRecipes();
    if (!mblnImportError) subPlacePictures();
    if (!mMergedRecipes.empty())
      subNoteMerged(receivedName, mstrDigest, mlngMergedBefore + static_cast<long>(mMergedRecipes.size()));
    if (mClaim) mClaim->committing();
    database([&] { transaction->commit(); });
    began = false;
    for (const std::string& picture : mTakenPictures) fctDeleteFile(fctInboxPath(picture));
  } catch (const std::exception& e) {
    mblnImportError = true;
    if (fctIsDatabaseFault(e)) mblnDatabaseFailed = true;
    if (const auto* error = dynamic_cast<const vb::Error*>(&e)) mlngDatabaseError = error->number();
    if (began) {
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
    const vb::Variant unit = v("Unit");
    mReceivedLines[vb::CLng(recipe)].push_back({v("SecondCode"), v("Name"), v("Type"), v("Preparation"), v("Qty"),
                                                unit.isNull() ? unit : vb::Variant(vb::CLng(unit))});
  }
  lines.Close();
}

void InboxMerge::subImportRecipes() {
  // Codes and positions are taken inside the transaction, which keeps any
  // other writer out until the commit.
  long code = maxOrZero(gdbRecipes, "SELECT Max(Code) AS MaxCode FROM Recipe");
  mlngPosition = maxOrZero(gdbRecipes, "SELECT Max(Position) AS MaxPosition FROM Details");
  mrsImportRecipe.MoveFirst();  // an empty Recipe table is a failure
  long skip = mlngMergedBefore;  // merged by an earlier run
  for (; !mrsImportRecipe.Eof(); mrsImportRecipe.MoveNext()) {
    if (skip > 0) {
      --skip;
      continue;
    }
    ++code;
    if (!fctReadReceivedRecipe()) {
      mblnImportError = true;
      return;
    }
    const long position = mlngPosition;
    jet::TransactionLevel recipe;  // this recipe with its lines, or nothing of it
    const long language = fctImportRecipeLookups(code);
    if (mblnImportError) {
      recipe.rollback();
      mlngPosition = position;
      return;
    }
    fctImportRecipeDetails(code, language);
    recipe.commit();
    mMergedRecipes.emplace_back(code, mReceived.picture.isNull() ? std::string() : vb::CStr(mReceived.picture));
    ++mintImportedRecipes;
    onImportWindow([&](fmImport& w) { w.prgbarImport.setValue(static_cast<double>(mintImportedRecipes)); });
  }
}

bool InboxMerge::fctReadReceivedRecipe() {
  const jet::Recordset& from = mrsImportRecipe;
  try {
    auto v = [&](const char* field) { return from.Fields(field).Value(); };
    // References are codes of the file's own tables.
    auto code = [&](const char* field) {
      const vb::Variant c = v(field);
      return c.isNull() ? c : vb::Variant(vb::CLng(c));
    };
    ReceivedRecipe r{v("Name"),    code("Category"),    v("PortionValue"), code("PortionUnit"),
                     v("Note"),    code("Language"),    v("Ingredients"),  v("Picture"),
                     v("SourceNum"), v("Counter"), v("Value"), v("Main"), std::nullopt};
    if (const vb::Variant c = v("Code"); !c.isNull()) r.code = vb::CLng(c);
    if (!r.picture.isNull()) r.picture = vb::CStr(r.picture);
    mReceived = std::move(r);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

long InboxMerge::fctLanguageHere(const vb::Variant& received) {
  // A language without a name is none: no nameless language is added, and
  // the recipe takes the default language, as one without a language does.
  if (!received.isNull() && !isNameless(mCarrier->source(CarriedTable::Language, received).name))
    return mCarrier->carry(CarriedTable::Language, received);
  const long here = fctLanguageHereOrDefault(vb::Variant::null());
  if (here == -1) throw vb::Error(vb::err::InvalidProcedureCall, "No language to file the received recipe under.");
  return here;
}

long InboxMerge::fctReferenceHere(CarriedTable table, const vb::Variant& received, long language) {
  // The sender numbers its languages its own way: the row is the one of the
  // recipe's language here, so that the recipe's lists (and the editor's
  // units) show it.
  const std::tuple<int, long, long> key{static_cast<int>(table), received.isNull() ? -1L : vb::CLng(received),
                                        language};
  if (auto it = mReferencesHere.find(key); it != mReferencesHere.end()) return it->second;
  std::string name;
  if (!received.isNull()) {
    const vb::Variant sent = mCarrier->source(table, received).name;  // a row the file lacks raises
    if (!isNameless(sent)) name = vb::CStr(sent);
  }
  long here = -1;
  switch (table) {
    case CarriedTable::Category:
      here = name.empty() ? fctEmptyCategory(language) : fctFindOrAddCategory(name, language);
      break;
    case CarriedTable::PortionUnit:
      here = name.empty() ? fctEmptyPortionUnit(language) : fctFindOrAddPortionUnit(name, language);
      break;
    default:
      // The file is not trusted to keep to the column: the name is cut to
      // it, as a typed unit is, rather than losing the line's unit.
      name = vb::Left(name, UnitTable.nameSize);
      here = name.empty() ? fctFindOrAddEmptyUnit(language) : fctFindOrAddUnit(name, language);
      break;
  }
  if (here == -1) throw vb::Error(vb::err::InvalidProcedureCall, "The received reference could not be added.");
  mReferencesHere.emplace(key, here);
  return here;
}

long InboxMerge::fctImportRecipeLookups(long code) {
  const ReceivedRecipe& from = mReceived;
  long language = 0;
  try {
    mrsRecipe.AddNew();
    mrsRecipe.Fields("Code").setValue(code);
    mrsRecipe.Fields("Name").setValue(from.name);
    // A reference the file leaves empty gets what a new recipe gets: the
    // lists join each recipe to its category, language and chef.
    language = fctLanguageHere(from.language);
    mrsRecipe.Fields("Category").setValue(fctReferenceHere(CarriedTable::Category, from.category, language));
    if (!from.portionValue.isNull()) mrsRecipe.Fields("PortionValue").setValue(from.portionValue);
    mrsRecipe.Fields("PortionUnit").setValue(fctReferenceHere(CarriedTable::PortionUnit, from.portionUnit, language));
    mrsRecipe.Fields("Note").setValue(from.note);
    mrsRecipe.Fields("Language").setValue(language);
    mrsRecipe.Fields("Ingredients").setValue(from.ingredients.isNull() ? vb::Variant("No Ingredients")
                                                                       : from.ingredients);
    // Only a bare file name: the name later says which file is sent.
    if (!from.picture.isNull() && fctIsBarePictureName(vb::CStr(from.picture)))
      mrsRecipe.Fields("Picture").setValue(from.picture);
    // The sender's chef numbers are its own: one that names no chef here
    // would hide the recipe from every search.
    mrsRecipe.Fields("SourceNum").setValue(fctChefHereOrZero(from.source));
    mrsRecipe.Fields("Counter").setValue(from.counter);
    mrsRecipe.Fields("Value").setValue(from.value);
    mrsRecipe.Fields("Main").setValue(from.main);
    mrsRecipe.Update();
  } catch (const std::exception& e) {
    fctPassOver([&] { mrsRecipe.CancelUpdate(); });
    if (fctIsDatabaseFault(e)) throw;
    mblnImportError = true;
  }
  return language;
}

void InboxMerge::fctImportRecipeDetails(long code, long language) {
  if (!mReceived.code) return;
  const auto found = mReceivedLines.find(*mReceived.code);
  if (found == mReceivedLines.end()) return;
  // A value of the file that a field cannot hold is passed over; a failure
  // of the recipe database is not, or a line would be lost.
  auto passOver = [](auto step) {
    try {
      step();
    } catch (const std::exception& e) {
      if (fctIsDatabaseFault(e)) throw;
    }
  };
  for (const ReceivedLine& line : found->second) {
    ++mlngPosition;
    passOver([&] { mrsDetails.AddNew(); });
    passOver([&] { mrsDetails.Fields("CodeRecipe").setValue(code); });
    const std::pair<const char*, const vb::Variant*> fields[] = {{"SecondCode", &line.secondCode},
                                                                 {"Name", &line.name},
                                                                 {"Type", &line.type},
                                                                 {"Preparation", &line.preparation},
                                                                 {"Qty", &line.qty}};
    for (const auto& [field, value] : fields) passOver([&] { mrsDetails.Fields(field).setValue(*value); });
    passOver([&] {
      if (!line.unit.isNull())
        mrsDetails.Fields("Unit").setValue(fctReferenceHere(CarriedTable::Unit, line.unit, language));
    });
    passOver([&] { mrsDetails.Fields("Position").setValue(mlngPosition); });
    passOver([&] { mrsDetails.Update(); });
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
  mReferencesHere.clear();
  mReceivedLines.clear();
}

std::string InboxMerge::ChangePicName(std::string& name, long code) {
  name = vb::Trim(name);
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : std::to_string(code) + name.substr(dot);
}
