#pragma once
// The defect map drawn without a database and from one: a recording canvas
// that counts the documents ended on it, and the text item a test looks for.
#include "labels/mappadifetti.h"

#include "core/coreschema.h"
#include "core/demo.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "core/sqlzt.h"
#include "labels/labelengine.h"
#include "labels/labelsecondcopy.h"
#include "labels/layoutfile.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace tz::labels::mappatest {

using namespace Qt::StringLiterals;
using tz::draw::Item;
using tz::draw::RecordingCanvas;

// A recording canvas that counts the documents ended on it.
class MappaCanvas : public RecordingCanvas {
public:
    void endDocument() override { ++documentiChiusi; }
    int documentiChiusi = 0;
};

inline const Item *mdTesto(const RecordingCanvas &c, const QString &t)
{
    for (const auto &p : c.pages())
        for (const Item &it : p.items)
            if (it.kind == Item::Kind::Text && it.text == t)
                return &it;
    return nullptr;
}

} // namespace tz::labels::mappatest
