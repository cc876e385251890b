/*
 * Connects the billing prints to the form registry and gathers the options of the invoice detail
 * job. A form that asks for the job passes plain strings. They become an OpzioniDETFA, completed
 * from two settings files and from a source function held here, and the print runs on the result.
 * The source can be set before or after registration, since it is consulted at each run.
 */
#include "registrazionefatt.h"

#include "layoutdafatturare.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"

namespace tz::reports::billing {

using namespace Qt::StringLiterals;

namespace {

// A static inside the function exists from its first use, whatever the start-up order. The
// returned reference lets the setter and the reader share one object, which is empty until a
// source is set.
std::function<std::optional<CoppiaPrimaProva>()> &fontePrimaProva()
{
    static std::function<std::optional<CoppiaPrimaProva>()> f;
    return f;
}

} // namespace

void impostaFontePrimaProvaDETFA(std::function<std::optional<CoppiaPrimaProva>()> fonte)
{
    fontePrimaProva() = std::move(fonte);
}

OpzioniDETFA opzioniDETFADaArgomenti(const QStringList &a)
{
    OpzioniDETFA o;
    // Arguments count by position, so {"1", "2"} sets raggruppamento 1 and formato 2 and leaves
    // the rest alone. Text that is no number gives 0, not the default.
    if (a.size() > 0)
        o.raggruppamento = a[0].trimmed().toInt();
    if (a.size() > 1)
        o.formato = a[1].trimmed().toInt();
    if (a.size() > 2)
        o.lingua = a[2];
    if (a.size() > 3)
        o.prezzo = a[3].trimmed() == u"1"_s;
    if (a.size() > 4)
        o.tariffaTest = a[4];
    if (a.size() > 5)
        o.tariffaImballo = a[5];
    // A file that stands but cannot be read is not one without the keys.
    bool zeriradIlleggibile = false, tarnoIlleggibile = false;
    o.dorva = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile).value(u"Varie"_s, u"Dorva"_s);
    o.noAna = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile).value(u"Varie"_s, u"NoAna"_s) == u"S"_s;
    // One name is kept: when neither file can be read, zerirad.ini is the one reported.
    if (zeriradIlleggibile)
        o.impostazioniIlleggibili = u"zerirad.ini"_s;
    else if (tarnoIlleggibile)
        o.impostazioniIlleggibili = u"TarnoZT.ini"_s;
    if (fontePrimaProva()) {
        if (const auto coppia = fontePrimaProva()()) {
            o.txtContab14 = coppia->first;
            o.txtCodPrimaProva = coppia->second;
        }
    }
    return o;
}

void registerBillingLayouts()
{
    FormRegistry &reg = FormRegistry::instance();
    for (ModelloDaFatturare m : {ModelloDaFatturare::Standard, ModelloDaFatturare::Tutto, ModelloDaFatturare::Ddt,
                                 ModelloDaFatturare::Pezze}) {
        const QString classe = QString::fromLatin1(classeDaFatturare(m));
        // The lambda copies m, because the loop variable is gone by the time a layout is made.
        reg.registerLayout(classe, [m] { return std::make_unique<LayoutDaFatturare>(m); });
    }
    for (ModelloDettFatt m : {ModelloDettFatt::Verticale, ModelloDettFatt::VerticaleP, ModelloDettFatt::Orizzontale,
                              ModelloDettFatt::OrizzontaleP, ModelloDettFatt::DdtOrizzontale,
                              ModelloDettFatt::DdtOrizzontaleP}) {
        const QString classe = QString::fromLatin1(profiloDettFatt(m).classe);
        reg.registerLayout(classe, [m] { return std::make_unique<LayoutDettFatt>(m); });
    }
    reg.registerQueryJob(u"StampaDETFA"_s, [](const QString &sql, const Params &params, const QStringList &args) {
        const rpt::RunResult r = StampaDETFA({sql, params}, opzioniDETFADaArgomenti(args), launcherOutput());
        if (!r.ok)
            msgBox(u"Errore nella stampa del dettaglio fattura ("_s + r.error + u')', Buttons::Ok, Icon::Critical,
                   u"Errore"_s);
        return r.ok;
    });
}

} // namespace tz::reports::billing
