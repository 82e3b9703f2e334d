/*
 * Lays out a small window of labels at fixed pixel places, with one button that closes it. The
 * constructor creates the controls first and then runs FormCreate, which supplies the two texts
 * left empty until then, the version and the team name.
 */
#include "dialogs/about_dialog.h"

#include "ui/app_icon.h"
#include "ui/exception_guard.h"
#include "ui/fonts.h"
#include "ui/placed_controls.h"

#include <QLabel>
#include <QPushButton>

TfrmAbout::TfrmAbout(DialogService& dialogs, QWidget* parent)
    : FixedLayoutDialog(tr("Armilo : About"), QSize(385, 253), parent) {
    Image1 = addLabel(this, "Image1", QString(), LabelLook(QRect(80, 32, 32, 32)).seeThrough());
    Image1->setPixmap(armiloIcon().pixmap(32, 32));
    Image1->setAccessibleName(tr("Armilo-Symbol"));

    const Qt::Alignment centredTop = Qt::AlignHCenter | Qt::AlignTop;
    Label1 = addLabel(this, "Label1", QStringLiteral("ArmiloIn"),
                      {{QRect(128, 32, 123, 32), arialFont(27, true)}});
    Label2 =
        addLabel(this, "Label2", QStringLiteral("fischertechnik Industry Robots I + II : TeachIn"),
                 {{QRect(40, 88, 301, 18), arialFont(16)}});
    // The label keeps its width of 161 so that the centred alignment has room to act once
    // FormCreate sets the text; shrunk to that text it would start at x = 112.
    lblVersion = addLabel(this, "lblVersion", QString(),
                          {{QRect(112, 120, 161, 16), arialFont(13)}, centredTop});
    Label4 = addLabel(this, "Label4", tr("Kelvra40 für ROBO und Intelligent Interface"),
                      {{QRect(32, 144, 315, 16), arialFont(13)}, centredTop});
    lblName = addLabel(this, "lblName", QString(), {{QRect(32, 168, 80, 18), arialFont(16)}});
    Label6 = addLabel(this, "Label6", tr("Kontakt: armilo@example.org"),
                      {{QRect(32, 192, 120, 16), arialFont(13)}});
    // Labels without a fixed size take the width of their text.
    Label2->adjustSize();
    Label6->adjustSize();
    cmdEnde = addButton(this, "cmdEnde", QStringLiteral("OK"), QRect(280, 192, 81, 25));
    setFirstFocus(cmdEnde);

    connectGuarded(cmdEnde, &QPushButton::clicked, this, dialogs, [this] { cmdEndeClick(); });
    // Comes last because FormCreate writes to lblVersion and lblName, which are null until the
    // lines above have created them.
    guarded(dialogs, [this] { FormCreate(); });
}

void TfrmAbout::FormCreate() {
    lblVersion->setText(tr("Version %1").arg(QStringLiteral(ARMILO_VERSION)));
    lblName->setText(tr("Armilo-Entwicklerteam"));
    // The width of 80 from the constructor is provisional, as there was no text to measure yet.
    lblName->adjustSize();
}

void TfrmAbout::cmdEndeClick() {
    accept();
}
