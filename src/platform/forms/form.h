#pragma once
// vb::Form: a VB form. Subclasses declare their controls as members named as
// the program names them, bind handlers in design(), and override the Form_*
// hooks they handle. The global slots vb::form<fmX>() give VB's implicit
// instance: created and loaded on first use, released by vb::release<fmX>().

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace vb {

inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// WindowState values.
inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;

class CommandButton;
class Menu;
enum class CloseFault;

class Form : public Container {
 public:
  Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form() override;

  // The class name ("fmEdit"), used in messages and by subTranslateForm.
  std::string Name() const;
  std::string typeName() const { return Name(); }

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }
  long HelpContextID() const { return helpContextId_; }
  void setHelpContextID(long id) { helpContextId_ = id; }
  long BackColor() const { return backColor_; }
  void setBackColor(long c);
  const vb::Font& Font() const { return font_; }
  void setFont(const vb::Font& f);
  const Picture& Icon() const { return icon_; }
  void setIcon(const Picture& p);
  int WindowState() const { return windowState_; }
  void setWindowState(int s);

  // Outer geometry in twips (frame included), stored exactly as set.
  // Setting Width or Height raises Form_Resize when the value changes.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void setLeft(double v);
  void setTop(double v);
  void setWidth(double v);
  void setHeight(double v);
  void Move(double left, double top, double width = -1, double height = -1);
  // The client area (inside the frame and caption), twips.
  double clientWidth() const;
  double clientHeight() const;

  // Lifecycle. Load runs design() and Form_Load once per instance.
  void Load();
  // Modeless show throws Error 401 while a modal form or a message box is
  // open; a modal show returns when the form is hidden or unloaded.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // Unload: the focused field is left first, as Tab leaves it (a field that
  // refuses keeps the form loaded; a write the database refuses asks whether
  // to close without it); then Form_Unload(Cancel). An MDI parent first
  // leaves the focused fields of every other shown window. No effect when
  // not loaded or already unloading.
  void Unload();
  // Unload because what holds the window closes: a value the database
  // refuses is dropped and the user told, not asked.
  void unloadWithOwner();
  // A write that this window's close runs itself was refused: whether the
  // close goes on without it. Asked once per close (told, when what holds
  // the window closes or the program ends); a value already dropped in this
  // close answers for the rest of it.
  bool goesOnWithout(const std::exception& e);
  // True while a close goes on without a value the database refused.
  bool closesWithoutValue() const { return closing_ > 0 && droppedForClose_; }
  bool loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  bool isModal() const { return modal_; }
  void Refresh();

  // Focus and controls.
  Control* ActiveControl() const { return activeControl_; }
  Control* activeControl() const { return activeControl_; }
  // Controls in control order (creation order; arrays in index order).
  std::vector<Control*> Controls() const;
  Menu* menuAt(std::size_t i) const;
  // Late-bound element lookup; throws Error 9 when absent or of another type.
  template <class T>
  T& control(const std::string& name, int index = -1) {
    Control& c = findControl(name, index);
    T* t = dynamic_cast<T*>(&c);
    if (!t) throwNoSuchControl(name, index);
    return *t;
  }
  Control& findControl(const std::string& name, int index = -1) const;

  // Design properties.
  void setKeyPreview(bool v) { keyPreview_ = v; }
  bool KeyPreview() const { return keyPreview_; }
  void setMDIChild(bool v);
  bool MDIChild() const { return mdiChild_; }
  // The close box acts as this button (a dialog's Cancel / No / Exit).
  void setCloseBoxButton(CommandButton* b) { closeBoxButton_ = b; }
  // Top-level tool window owned by the main window (fmSearch, fmImport).
  void setToolWindow(bool v) { toolWindow_ = v; }
  bool toolWindow() const { return toolWindow_; }

  // User entry points.
  // The close box: leaves the focused field (Validate may refuse), lets
  // bound grids write their pending rows, then acts as the close-box button
  // or unloads the form.
  void closeBox();
  // Layer internal: a click on a button that closes the window or its edit
  // (CommandButton::setCloses): the focused field is left as the close box
  // leaves it, then the button's Click; a click or an access key (`focus`)
  // also brings the focus to the button, without leaving the field again.
  void closingClick(Control& button, bool focus = false);
  // A key pressed with the form active (goes to the active control).
  void pressKey(int KeyCode, int Shift = 0, const std::string& text = std::string());
  // The user resized the outer window to this size (twips).
  void userResize(double width, double height);
  // The user (the window manager) moved the window there (twips).
  void userMove(double left, double top);
  void click();
  void dblClick();
  // The mouse moves over the form (twips in the client area).
  void mouseMove(double x, double y, int button = 0, int shift = 0);
  // Moves the focus to the next/previous control in tab order (the Tab key).
  void tabForward(bool backwards = false);
  // The shown, enabled control that Alt+key reaches (a tab strip: the tab's
  // number in *tab), or none.
  Control* accessKeyOwner(char32_t key, int* tab = nullptr) const;
  std::vector<Control*> accessKeyOwners(char32_t key, int* tab = nullptr) const;
  // Internal: the focus transition rules (Validate, LostFocus, GotFocus).
  // Without `validate` the field left is not checked and its pending edit
  // not written (a click on a button that discards).
  // `leave` false: the field was already left (a close), no event of it runs.
  bool moveFocus(Control* target, bool validate = true, bool leave = true);
  // Leaves the field as the focus does: its pending edit and Validate (with
  // `validate`), then LostFocus; false, and no LostFocus, when it refuses.
  static bool leaveField(Control& c, bool validate = true);

  // A command of a toolbar or a menu (form_command.cpp) runs on what the
  // window shows: while a Command lives, the focused field has been left as
  // a click on a button leaves it (Validate, LostFocus, a grid's pending
  // row), but it keeps the focus, so the user types on. A field that refused
  // stops the command (goOn() false); a write that failed there throws, as
  // it does for the click. A field left so and unchanged since is not left
  // again by the next command.
  class Command {
   public:
    // `source` is the toolbar the command comes from (a toolbar with the
    // focus has no field to leave).
    Command(Form& target, const Control* source);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    bool goOn() const { return goOn_; }

   private:
    Form& form_;
    bool goOn_ = true;
    Control* left_ = nullptr;  // the field left, or found left already
  };
  // The window a menu command acts on: an MDI parent's active child window,
  // else the form itself.
  Form& commandTarget();
  // A field left again (a focus move, a close) is the command's no more.
  void forgetFieldLeft(const Control* c);

  // Layer internals.
  detail::View* contentView() const override;
  detail::View* windowView() const;
  void registerControl(Control* c);
  void unregisterControl(Control* c);
  void controlsChanged();
  CommandButton* defaultButton() const;
  CommandButton* cancelButton() const;
  void raiseResize();
  void raiseActivate();
  void afterModalClosed();
  // Destroys the window without events (release of the slot).
  void destroyWithoutEvents();
  bool unloading() const { return unloading_; }
  void setClientSizeFromView(double w, double h);
  // The modal runner's wake-up when the form hides or unloads.
  void setModalWake(std::function<void()> wake);
  // Lays out the aligned controls (toolbars, status bars) and the MDI area.
  void layoutAligned();
  // The outer window (a QWidget*), created on first use.
  void* nativeWindow();

 protected:
  // The .frm equivalent: creates the controls' geometry, design properties
  // and handler bindings. Runs once, at load.
  virtual void design() {}
  virtual void Form_Load() {}
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }
  virtual void Form_Resize() {}
  virtual void Form_Activate() {}
  virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
  virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  virtual void Form_MouseMove(int Button, int Shift, double X, double Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  // The MDI parent builds its window differently.
  virtual bool isMDIParent() const { return false; }

  friend class MDIForm;
  friend struct FormAccess;

 private:
  // Focus reached by Tab or an access key, the focused control included.
  void enterFromKeyboard(Control* target);
  [[noreturn]] void throwNoSuchControl(const std::string& name, int index) const;
  void ensureWindow();
  void runUnload(CloseFault how);
  // Closing (form_close.cpp): the focused field left as Tab leaves it, and
  // every control's pending edit finished; once per close. A field refuses
  // (Validate), or a write it runs fails: `how` says whether the user is
  // asked (No keeps the window open on the field) or told that the close
  // goes on without the value.
  enum class FieldLeave { Left, Refused, Dropped };
  FieldLeave leaveFieldForClose(CloseFault how);
  // The user's own close: the main window's ends the program, any other
  // window's asks.
  CloseFault ownClose() const;
  // An MDI parent's close (the program ends): the same for every other shown
  // window, which are added to `left`. False when a field refused.
  bool leaveOtherWindowsForClose(std::vector<Form*>& left);
  // A close that keeps what the window shows; a button that discards
  // (Cancel, Escape) closes without it.
  bool leavesFieldsOnClose() const { return discarding_ == 0; }
  bool focusMoving() const;
  // The focused field was left for a command and shows what it showed then.
  bool fieldLeftUnchanged(const Control* c) const;
  void markFieldLeft(Control* c);
  friend struct ClosingScope;
  friend struct DiscardingScope;
  void stopTimersAndCloseData();
  void keyDispatch(int KeyCode, int Shift, const std::string& text);
  bool accessKey(char32_t key);

  std::string caption_, tag_;
  long helpContextId_ = 0;
  long backColor_ = vbButtonFace;
  vb::Font font_;
  Picture icon_;
  int windowState_ = vbNormal;
  double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  bool loaded_ = false, visible_ = false, modal_ = false, unloading_ = false;
  bool keyPreview_ = false, mdiChild_ = false, toolWindow_ = false;
  bool everShown_ = false, designed_ = false;
  int closing_ = 0;             // closes under way (close box, Unload)
  CloseFault closeHow_{};       // what a refused write does to the close under way (Ask)
  bool fieldLeftForClose_ = false;
  Control* fieldLeftForCommand_ = nullptr;  // and the value it showed then
  std::optional<std::string> fieldValueLeft_;
  bool droppedForClose_ = false;  // this close goes on without a refused value
  int discarding_ = 0;          // clicks of a button that discards under way
  CommandButton* closeBoxButton_ = nullptr;
  Control* activeControl_ = nullptr;
  std::vector<Control*> controls_;
  struct State;
  std::unique_ptr<State> state_;
};

// The MDI parent (the main window): menu bar, toolbar rows, client area and
// status bar.
class MDIForm : public Form {
 public:
  // Arrange: 0 cascade, 1 tile horizontally, 2 tile vertically, 3 icons.
  void Arrange(int how);

 protected:
  virtual void MDIForm_Load() {}
  virtual void MDIForm_Activate() {}
  virtual void MDIForm_Unload(int& Cancel) { (void)Cancel; }
  bool isMDIParent() const final { return true; }

 private:
  void Form_Load() final { MDIForm_Load(); }
  void Form_Activate() final { MDIForm_Activate(); }
  void Form_Unload(int& Cancel) final { MDIForm_Unload(Cancel); }
};

// ---- Global slots (implicit instances) -------------------------------------

namespace detail {
Form* findSlot(std::type_index t);
Form& installSlot(std::type_index t, std::unique_ptr<Form> f);
void releaseSlot(std::type_index t);
}  // namespace detail

// The form's implicit instance: created and loaded (Form_Load) on first use;
// after an unload the next use creates a fresh instance. An unloaded or
// released instance stays readable for a while (its fields after the dialog
// closed); it is destroyed later, never under a running handler.
template <class T>
T& form() {
  Form* f = detail::findSlot(typeid(T));
  if (!f) f = &detail::installSlot(typeid(T), std::make_unique<T>());
  f->Load();
  return static_cast<T&>(*f);
}

// True when the instance exists and is loaded; never loads it.
template <class T>
bool isLoaded() {
  Form* f = detail::findSlot(typeid(T));
  return f && f->loaded();
}

// Unload fmX: no effect when the form is not loaded (it is not loaded
// first, as a plain reference would).
template <class T>
void unload() {
  Form* f = detail::findSlot(typeid(T));
  if (f && f->loaded()) f->Unload();
}

// Set fmX = Nothing: destroys the instance (hidden or not) without events.
template <class T>
void release() {
  detail::releaseSlot(typeid(T));
}

// Releases every slot without events (the end of a session).
void releaseAll();
// The loaded forms, in load order.
std::vector<Form*> loadedForms();

}  // namespace vb
