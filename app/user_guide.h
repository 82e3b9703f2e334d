// The user guide as the help window shows it: one Markdown text per language
// (docs/user-guide.<language>.md), built into the program's resources with
// the pictures it shows, so that it needs neither a browser nor a network.
#pragma once

#include <QString>
#include <QUrl>

class QTextDocument;

// The guide in `language` ("de", "en") among the resources; the German one
// when there is none in that language.
QUrl userGuideUrl(const QString& language);

// The anchor a heading is linked by, as the usual Markdown viewers make it:
// lower case, without punctuation, blanks as hyphens ("Das Fenster „Ansicht“"
// gives "das-fenster-ansicht"). The guide's own links use these, so that
// they work in the repository and in the program alike.
QString headingAnchor(const QString& heading);

// Qt's Markdown reader gives headings no anchors and no room above them:
// every heading gets its anchor (the second of the same name "-1", as those
// viewers do) and room, every table room in its cells.
void prepareGuide(QTextDocument& document);

// Shows every picture at most `width` wide, keeping its proportions (a copy
// scaled smoothly to that size); a narrower one at its own size.
void fitGuidePictures(QTextDocument& document, qreal width);
