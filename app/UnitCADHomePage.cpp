// The three ways to the home page: the home-page button, the menu entry and the logo.
#include "app/BitmapButton.h"
#include "app/ClickableLabel.h"
#include "app/ErrorReport.h"
#include "app/LinkLauncher.h"
#include "app/UnitCAD.h"

#include <QAction>

void TFrmCAD::connectHomePageHandlers() {
    connect(BtnHomepage, &QAbstractButton::clicked, this, &TFrmCAD::PM_HomepageClick);
    connect(PM_Homepage, &QAction::triggered, this, &TFrmCAD::PM_HomepageClick);
    connect(asClickable(Image1), &ClickableLabel::clicked, this, &TFrmCAD::Image1Click);
}

bool TFrmCAD::OpenLink(const QString& Target) {
    return ::OpenLink(this, Target, CurrentLinkLauncher());
}

void TFrmCAD::PM_HomepageClick() {
    if (!OpenLink(HomePageURL))
        reportHomePageUnopened();
}

void TFrmCAD::Image1Click() {
    // The logo starts the web browser, whatever the desktop opens pages with, and the
    // desktop's choice where there is no web browser.
    if (!OpenInWebBrowser(HomePageURL, CurrentLinkLauncher()))
        reportHomePageUnopened();
}

void TFrmCAD::reportHomePageUnopened() {
    ShowMessage(this, QMessageBox::Information, tr("Information"),
                tr("The home page cannot be opened: there is no web browser or other program "
                   "to open it with.\n%1")
                    .arg(HomePageURL));
}
