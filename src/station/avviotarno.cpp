#include "avviotarno.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/regional.h"

namespace tz {

namespace {

// A number of a settings key: "0,5" and "0.5" alike (a settings file
// written by hand takes either mark; reading "." as a thousands separator
// would make 0.5 m/s a threshold of 5), 0 when it is not a number.
Amount avvioNumero(const QString &testo)
{
    return regional::readTypedAmount(testo).value_or(Amount());
}

// A piece number: a whole number, "0" when missing or not one.
qint64 avvioNumeroPezza(const QString &testo)
{
    bool ok = false;
    const qint64 n = testo.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QString EsitoAvvio::messaggioIlleggibile() const
{
    if (illeggibile.isEmpty())
        return {};
    return QStringLiteral("Impossibile leggere %1 nella cartella del programma: la stazione non si apre (numeri "
                          "delle pezze, contametri e impostazioni della postazione mancherebbero).")
        .arg(illeggibile.join(QStringLiteral(" e ")));
}

QString AvvioTarno::messaggioTaratura()
{
    return QStringLiteral("Si consiglia di verificare la corretta taratura del contametri. "
                          "Per farlo richiamare la disposizione 'T'.");
}

bool AvvioTarno::taraturaScaduta(const QString &scadenza, const QString &ultima, const QDate &oggi)
{
    const Amount giorni = avvioNumero(scadenza);
    if (giorni <= Amount())
        return false;
    QDate data;
    if (!ultima.trimmed().isEmpty()) {
        const QDateTime letta = NullInData(DbValue(ultima.trimmed()));
        if (letta != nullDate())
            data = letta.date();
    }
    if (!data.isValid())
        data = QDate(2010, 1, 1);
    return Amount(data.daysTo(oggi)) >= giorni;
}

EsitoAvvio AvvioTarno::leggi() const
{
    // Each file read once, as one version of it; a file that stands but
    // cannot be read is said (illeggibile), never taken for one without keys.
    EsitoAvvio e;
    bool tarnoIlleggibile = false;
    bool zeriradIlleggibile = false;
    const ProfileFile::Parsed fileTarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    const ProfileFile::Parsed fileZerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    if (tarnoIlleggibile)
        e.illeggibile << QStringLiteral("TarnoZT.ini");
    if (zeriradIlleggibile)
        e.illeggibile << QStringLiteral("zerirad.ini");
    auto tarno = [&](const QString &s, const QString &k) { return fileTarno.value(s, k); };
    auto zerirad = [&](const QString &s, const QString &k) { return fileZerirad.value(s, k); };
    const QString Z = QStringLiteral("Zerirad");
    const QString V = QStringLiteral("Varie");

    StationState &st = e.stato;

    // Modes and hidden labels.
    e.gemelle = tarno(V, QStringLiteral("GEMELLE")) == u"S";
    st.gemelle = e.gemelle;
    e.contatoreK = zerirad(V, QStringLiteral("JY")) == u"JY";
    const QString R = QStringLiteral("Remaldi");
    st.QvdrLimiteD = zerirad(R, QStringLiteral("LimiteD")).trimmed();
    st.QvdrLimiteP = zerirad(R, QStringLiteral("LimiteP")).trimmed();
    st.QvdrPerc1P = zerirad(R, QStringLiteral("Perc1P")).trimmed();
    st.QvdrPerc2P = zerirad(R, QStringLiteral("Perc2P")).trimmed();
    st.QvdrPerc1D = zerirad(R, QStringLiteral("Perc1D")).trimmed();
    st.QvdrPerc2D = zerirad(R, QStringLiteral("Perc2D")).trimmed();
    st.lblcontmetri = zerirad(Z, QStringLiteral("ContMetri"));
    st.lblinverti = zerirad(Z, QStringLiteral("Inverti"));
    e.campo94Sbloccato = zerirad(Z, QStringLiteral("txt1")) == u"s";
    e.sartena = zerirad(Z, QStringLiteral("ZG")) == u"S";
    st.lblArroMate = zerirad(Z, QStringLiteral("ArroMate")) == u"s";
    e.campo95Sbloccato = zerirad(Z, QStringLiteral("txt2")) == u"s";
    st.lblVarALT = zerirad(V, QStringLiteral("VarAlt")) == u"s";

    e.dispositivi = devices::leggiImpostazioniDispositivi(tarno, zerirad);
    st.lbldec = e.dispositivi.dec;
    st.lblqvd = zerirad(Z, QStringLiteral("Qvd"));
    st.lblZan = e.dispositivi.zanasi.numero.value_or(0);
    st.impzan = e.dispositivi.zanasi.impostazioni;
    st.lblAlias = zerirad(Z, QStringLiteral("Alias"));
    st.LRetro = zerirad(V, QStringLiteral("Retro"));
    e.retroRovescio = st.LRetro == u"Rovescio";

    // Qvd mode and the layouts.
    if (st.qvd())
        st.lblQAX = QStringLiteral("QAX");
    const bool generale = zerirad(Z, QStringLiteral("IdPezza")) == u"generale";
    e.pannelloQvd = st.qvd() || !generale;
    e.pannelliNascosti = !generale;
    e.stampaCassa = zerirad(Z, QStringLiteral("CasseZerirad")) == u"s";
    e.telaio = zerirad(Z, QStringLiteral("telaio")) == u"s";

    // Piece numbers, speed thresholds, relays.
    st.pmin = avvioNumeroPezza(zerirad(V, QStringLiteral("pezzamin")));
    st.pmax = avvioNumeroPezza(zerirad(V, QStringLiteral("pezzamax")));
    if (st.qvd()) {
        const auto r = rangeAnnualePezze(m_oggi.year());
        st.pmin = r.first;
        st.pmax = r.second;
    }
    const QString T = QStringLiteral("Tempo");
    st.ParVel[0] = NullInTesto(DbValue(avvioNumero(zerirad(T, QStringLiteral("Vel0")))));
    st.ParVel[1] = NullInTesto(DbValue(avvioNumero(zerirad(T, QStringLiteral("Vel1")))));
    st.lblrele = tarno(V, QStringLiteral("Rele"));
    st.lblrelez = tarno(V, QStringLiteral("ReleZ"));

    // Panel caption and the readers. A port number that is missing or
    // not a whole number leaves the reader unconfigured: the station opens
    // and says so in its status line instead of failing to start.
    if (tarno(V, QStringLiteral("Pan")) == u"P")
        e.lblPan = QStringLiteral("Pannelli");
    e.contametriConfigurato = e.dispositivi.contametri.numero.has_value();
    if (!e.contametriConfigurato)
        e.titolo = contametriNonConfigurato();
    e.secondoLettore = e.dispositivi.peso.versione == u"SCDp";
    e.secondoLettoreConfigurato = e.secondoLettore && e.dispositivi.peso.numero.has_value();
    if (e.secondoLettore && !e.secondoLettoreConfigurato)
        e.titolo = e.titolo.isEmpty() ? lettorePesoNonConfigurato()
                                      : e.titolo + QStringLiteral(" - ") + lettorePesoNonConfigurato();

    // Buttons, station, date, length, reminder, box (the login and the day log are the form's).
    e.nuovaDispoNascosto = tarno(V, QStringLiteral("AddTarno")) == u"N";
    e.nomeZerirad = tarno(Z, QStringLiteral("NomeZerirad"));
    e.logga = zerirad(Z, QStringLiteral("Logga")) == u"s";
    e.spostaNascosto = zerirad(Z, QStringLiteral("SpostaP")) == u"N";
    e.data = m_oggi.toString(QStringLiteral("dd/MM/yyyy"));
    e.metraggio = tarno(V, QStringLiteral("Metraggio"));

    const QString scadenza = zerirad(Z, QStringLiteral("ScadVerifica"));
    if (avvioNumero(scadenza) > Amount()) {
        const QString fileVerifica = zerirad(Z, QStringLiteral("Verifica")) + QStringLiteral("testzerirad.ini");
        const QString ultima = LeggiIni(fileVerifica, e.nomeZerirad, QStringLiteral("data"));
        e.promemoriaTaratura = taraturaScaduta(scadenza, ultima, m_oggi);
    }
    st.lblVer = e.promemoriaTaratura;

    e.cassaVisibile = tarno(Z, QStringLiteral("Cassa")) == u"NO";
    st.lblCASSA.clear();
    return e;
}

std::optional<bool> cimossaImpostata()
{
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return NullInValuta(DbValue(ini.value(QStringLiteral("StampaCimossa"), QStringLiteral("NumeroPorta")))) > Amount(0);
}

} // namespace tz
