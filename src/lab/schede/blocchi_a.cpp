/*
 * Adds captions, values and headings to a report section in Arial 9, and later finds them again by
 * name to write texts or switch their visibility. The adding helpers serve while a sheet is built.
 * The others work on the finished report and rely on the control names given at building. The
 * registration at the end makes the sheets of this set reachable by class name.
 */
#include "blocchi_a.h"

#include "actschedaprovatest1.h"
#include "actschedaprovatest10.h"
#include "actschedaprovatest14.h"
#include "actschedaprovatest15.h"
#include "actschedaprovatest2.h"
#include "actschedaprovatest4.h"
#include "actschedaprovatest7.h"
#include "actschedaprovatest8.h"

#include "core/convert.h"
#include "core/formregistry.h"

namespace tz::lab::blocchi {

using namespace Qt::StringLiterals;

namespace {

rpt::FontSpec fontBlocchiA(bool grassetto)
{
    rpt::FontSpec f;
    f.family = u"Arial"_s;
    f.size = 9;
    f.bold = grassetto;
    return f;
}

} // namespace

rpt::Label &etichetta(rpt::Section &sezione, const QString &nome, const rpt::TwRect &r, const QString &testo)
{
    rpt::Label &l = sezione.addLabel(nome, r, testo);
    l.font = fontBlocchiA(false);
    return l;
}

rpt::Field &campo(rpt::Section &sezione, const QString &nome, const rpt::TwRect &r, const QString &testo)
{
    rpt::Field &f = sezione.addField(nome, r);
    f.font = fontBlocchiA(false);
    f.setText(testo);
    return f;
}

// Built through campo, which sets the regular type, so the bold font has to be assigned after that
// call.
rpt::Field &intestazione(rpt::Section &sezione, const QString &nome, const rpt::TwRect &r, const QString &testo)
{
    rpt::Field &f = campo(sezione, nome, r, testo);
    f.font = fontBlocchiA(true);
    return f;
}

// With the default columns the caption spans 142 to 2976 (142 + 2834) and the value 3402 to 4535
// (3402 + 1133), which leaves 426 free between them.
void riga(rpt::Section &sezione, const Colonne &colonne, const QString &nomeEtichetta, const QString &nomeValore,
          rpt::Tw top, rpt::Tw altezza, const QString &testo)
{
    etichetta(sezione, nomeEtichetta, {colonne.sinistraEtichetta, top, colonne.larghezzaEtichetta, altezza}, testo);
    campo(sezione, nomeValore, {colonne.sinistraValore, top, colonne.larghezzaValore, altezza});
}

void scriviTesti(rpt::Report &scheda, Testi testi)
{
    for (const auto &[nome, testo] : testi)
        scheda.setText(QString::fromLatin1(nome), testo);
}

void mostra(rpt::Report &scheda, std::initializer_list<const char *> nomi, bool visibile)
{
    for (const char *nome : nomi)
        scheda.get(QString::fromLatin1(nome)).visible = visibile;
}

// Trimming serves the test alone: " 12 " prints with its blanks. A text of blanks hides both
// controls and leaves the value's former text in place.
void valoreSePieno(rpt::Report &scheda, const QString &nomeValore, const QString &nomeEtichetta,
                   const QString &testo)
{
    const bool pieno = !trimBlanks(testo).isEmpty();
    rpt::Control &valore = scheda.get(nomeValore);
    valore.visible = pieno;
    scheda.get(nomeEtichetta).visible = pieno;
    if (pieno)
        valore.setText(testo);
}

// FrmGestLavoQS looks the sheets up by class name while it builds its tabs and disables the print
// button of one it does not find, so registration has to come before the form is built.
void registraSchedeProvaA()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actSchedaProvaTEST1"_s, [] { return std::make_unique<ActSchedaProvaTEST1>(); });
    r.registerLayout(u"actSchedaProvaTEST2"_s, [] { return std::make_unique<ActSchedaProvaTEST2>(); });
    r.registerLayout(u"actSchedaProvaTEST4"_s, [] { return std::make_unique<ActSchedaProvaTEST4>(); });
    r.registerLayout(u"actSchedaProvaTEST7"_s, [] { return std::make_unique<ActSchedaProvaTEST7>(); });
    r.registerLayout(u"actSchedaProvaTEST8"_s, [] { return std::make_unique<ActSchedaProvaTEST8>(); });
    r.registerLayout(u"actSchedaProvaTEST10"_s, [] { return std::make_unique<ActSchedaProvaTEST10>(); });
    r.registerLayout(u"actSchedaProvaTEST14"_s, [] { return std::make_unique<ActSchedaProvaTEST14>(); });
    r.registerLayout(u"actSchedaProvaTEST15"_s, [] { return std::make_unique<ActSchedaProvaTEST15>(); });
}

} // namespace tz::lab::blocchi
