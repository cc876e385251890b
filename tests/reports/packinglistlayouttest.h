#pragma once
// The standard packing list on a small fixture: rows given in memory, the
// look-ups answered from the same pieces, the document read back from the
// recording backend.
// The first line of a text box and the plain list's run, shared by its test files.
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvadorvawj.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/actplstabi.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/actplsvn.h"
#include "reports/packinglist/portalepl.h"
#include "reports/packinglist/sezionipl.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"
#include "fixturepl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

namespace tz::reports::packinglistlayouttest {

using namespace fixturepl;

inline QString primaRiga(const QStringList &l)
{
    return l.isEmpty() ? QString() : l.first();
}

// The plain list's run.
inline EsecuzionePL esecuzioneLiscioPL()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaLiscio>();
    return e;
}

} // namespace tz::reports::packinglistlayouttest
