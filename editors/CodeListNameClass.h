#pragma once
// The one rule for the names of every code list. A name is kept without
// blanks at either end: "bramble mills " is saved as "BRAMBLE MILLS". Two
// names are the same when they are equal once the blanks at their ends are
// gone, so an entry another program stored as "BRAMBLE MILLS " is found as
// the same name as "BRAMBLE MILLS": entries that would look alike in every
// list and printout cannot be made twice.
//
//   EditName->setText(TCodeListNameClass::Clean(EditName->text()));
//   "SELECT ID FROM SIZESSCALE WHERE " + TCodeListNameClass::SameName("NAME", name)
//
// A name the user left as it was shown is no change: the stored spelling is
// written back (StoredUnlessChanged), so a save that changed something else
// does not rewrite a name another program stored in small letters.
#include <QString>

#include <optional>

class TCodeListNameClass {
 public:
  // The name without blanks at either end.
  static QString Clean(const QString& typed);

  // The SQL condition that `column` holds `name`, blanks at the ends of the
  // stored value ignored: "TRIM(column) = 'NAME'" (the name cleaned and
  // quoted).
  static QString SameName(const QString& column, const QString& name);

  // The name to write: `stored` when the box still shows what was shown at
  // load (`shownAtLoad`, both cleaned), else the cleaned text of the box.
  // Without a stored name (nothing loaded, a new entry) the box's text.
  static QString StoredUnlessChanged(const QString& shown, const QString& shownAtLoad,
                                     const std::optional<QString>& stored);
};
