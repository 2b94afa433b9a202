/*
 * Offers the factories of a role for running and keeps the picked one in chosen. FormShow fills
 * the list through the factories window and stores each factory's pointer in its item; OK or a
 * double click reads it back.
 */
#include "factory/ui/DSntRunAtWnd.h"

#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "widgets/FormControls.h"

TDlgSntRunAtWnd::TDlgSntRunAtWnd(QWidget* owner, std::uint8_t role) : TOKHelpRightDlg(owner), role(role) {
  setObjectName("DlgSntRunAtWnd");
  setWindowTitle("Run Factory");
  SetHelpContext(65);
  resize(369, 220);
  Bevel1->hide();
  HelpBtn->hide();
  lblSountories = MakeLabel(this, "lblSountories", "Name Factory", 8, 8);
  lbSountories = new QListWidget(this);
  lbSountories->setObjectName("lbSountories");
  lbSountories->setGeometry(8, 26, 270, 186);
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
  connect(lbSountories, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // A double click picks the item itself and ends the dialog without going through OKBtnClick.
    chosen = static_cast<TUnitSountory*>(item->data(Qt::UserRole).value<void*>());
    done(QDialog::Accepted);
  });
}

void TDlgSntRunAtWnd::FormShow() {
  lbSountories->clear();
  // Cleared so that a new showing cannot return the factory of an earlier one.
  chosen = nullptr;
  // The factories window lists the named factories of the role and the Custom Factories.
  if (TFormFactories* window = TFormFactories::Instance()) {
    window->FillFactoryListBox(
        [this](const std::string& name, void* factory) {
          auto* item = new QListWidgetItem(QString::fromLatin1(name.c_str()), lbSountories);
          item->setData(Qt::UserRole, QVariant::fromValue(factory));
        },
        role);
  }
}

void TDlgSntRunAtWnd::OKBtnClick() {
  QListWidgetItem* item = lbSountories->currentItem();
  // An item can be current without being selected, which does not count as a choice.
  if (item == nullptr || !item->isSelected()) {
    InputOK = false;
    return;
  }
  chosen = static_cast<TUnitSountory*>(item->data(Qt::UserRole).value<void*>());
}
