// The historian output in whole collections against the CIU simulator and a throwaway
// PostgreSQL server: a group writing to the server holds, tick for tick and value for
// value, what its ASCII twin group writes; a bad connection string refuses the start
// in libpq's words; hostile tag names arrive as they are.
#include "app/headless/headless_collector.h"
#include "app/settings/app_settings.h"
#include "collect/historian/historian_forwarder.h"
#include "collect/historian/historian_group_output.h"
#include "tags/tag_doc.h"
#include "tests/app/collection_setup.h"
#include "tests/app/column_reader.h"
#include "tests/support/message_recorder.h"
#include "tests/support/wait_for_events.h"
#include "tests/support/wait_until.h"
#include "tools/pg_cluster.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace tk70;
using namespace tk70test;

namespace {

class HeadlessHistorianTest : public SimulatedPlantTest {
protected:
    static PgCluster &cluster() { return PgCluster::shared(); }

    void SetUp() override
    {
        SimulatedPlantTest::SetUp();
        ASSERT_TRUE(cluster().ok()) << cluster().error();
        ASSERT_TRUE(cluster().psql("DROP DATABASE IF EXISTS plant WITH (FORCE)")) << cluster().error();
        ASSERT_TRUE(cluster().psql("CREATE DATABASE plant")) << cluster().error();
        AppSettings settings = loadAppSettings(*m_store);
        settings.stationName = QStringLiteral("unit1");
        ASSERT_TRUE(saveAppSettings(*m_store, settings));
    }

    static QString conninfo() { return QString::fromStdString(cluster().connectionString("plant")); }

    // The selection's three text groups, and group 4 sending every tag to the server named
    // by connection; its rollover means nothing for the historian.
    QString writeHistorianSelection(const QString &connection)
    {
        return writeSelectionWithGroup4(m_dir, kFileTypeHistorian, connection, 1);
    }

    // The rows psql prints for sql on the plant database.
    static QStringList rows(const std::string &sql)
    {
        std::string out;
        if (!cluster().psql(sql, &out, "plant"))
            return {QString::fromStdString("psql failed: " + cluster().error())};
        return QString::fromStdString(out).split('\n', Qt::SkipEmptyParts);
    }

    // What group 4's spool still held at the stop, forwarded as a restarted station would.
    void forwardTheRest()
    {
        HistorianOptions options;
        options.conninfo = conninfo().toStdString();
        options.spoolPath =
            HistorianGroupOutput::spoolPath(QFileInfo(m_store->path()).absolutePath(), conninfo(), 4).toStdString();
        HistorianForwarder rest(options);
        ASSERT_TRUE(rest.start()) << rest.error();
        ASSERT_TRUE(
            waitUntil([&] { return rest.state().online && rest.state().waiting == 0; }, std::chrono::seconds(30)));
    }

    // TK70 collecting tsf on its own, with the test's settings.
    void startProgram(QProcess &program, const QString &tsf)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TK70_REGISTRY", m_store->path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TK70_PROGRAM), {"--headless", tsf});
        ASSERT_TRUE(program.waitForStarted());
    }

    // The samples a spool holds, as the sqlite3 shell counts them; -1 before it exists.
    static qint64 sqliteCount(const QString &spool)
    {
        if (!QFileInfo::exists(spool))
            return -1;
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {spool, "SELECT count(*) FROM spool_samples"});
        if (!shell.waitForFinished(10000) || shell.exitCode() != 0)
            return -1;
        return shell.readAllStandardOutput().trimmed().toLongLong();
    }
};

TEST_F(HeadlessHistorianTest, TheServerHoldsWhatTheAsciiTwinWroteTickForTick)
{
    QString output;
    QTextStream out(&output);
    {
        HeadlessCollector collector(*m_store, out);
        ASSERT_TRUE(collector.start(writeHistorianSelection(conninfo()), false)) << qPrintable(output);
        const CollectionRun *run = collector.collection().run();
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(tk70test::waitFor([&] { return run->group(3).counts.stored >= 9; }, 20000)) << qPrintable(output);
        EXPECT_EQ(run->group(3).outputName, conninfo()) << "a rollover suffix in a connection string";
        const QString summary = collector.summary();
        EXPECT_TRUE(summary.contains(QRegularExpression("group 4: \\d+ samples stored to .*; historian: online, "
                                                        "\\d+ waiting$")))
            << qPrintable(summary);
        collector.stop();
    }
    forwardTheRest();

    const ReadDataFile ascii = readByColumns(fileBytes(m_dir.filePath("plant.txt")), ReadLayout::Ascii);
    QStringList expected;
    for (const ReadSample &sample : ascii.samples)
        for (int c = 0; c < ascii.columns.size(); ++c)
            expected << QStringList{sample.date, sample.time, ascii.columns[c].name, QString::number(sample.values[c])}
                            .join(' ');
    QStringList stored;
    for (const QString &row : rows("SELECT extract(epoch FROM ts)::bigint, tag, value FROM tk70_samples "
                                   "WHERE station = 'unit1' ORDER BY ts, tag")) {
        const QStringList fields = row.split('|');
        const QDateTime local = QDateTime::fromSecsSinceEpoch(fields[0].toLongLong());
        stored << QStringList{local.toString("MM/dd/yy"), local.toString("HH:mm:ss"), fields[1],
                              QString::number(fields[2].toDouble())}
                      .join(' ');
    }
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    ASSERT_GE(expected.size(), 27);
    EXPECT_EQ(stored.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(rows("SELECT tag || ' ' || address || ' ' || point_type FROM tk70_tags ORDER BY tag"),
              (QStringList{"FT101 01-02-03-0101 1", "PT103 01-02-03-0103 1", "TT102 01-02-03-0102 1"}));
}

// The server stopped at once for 30 s in the middle of a run, then started again: the
// samples wait in the spool, and in the end every tick of the run is on the server once.
TEST_F(HeadlessHistorianTest, AServerOutageMidRunCostsNoTick)
{
    QString output;
    QTextStream out(&output);
    MessageRecorder messages;
    {
        HeadlessCollector collector(*m_store, out);
        ASSERT_TRUE(collector.start(writeHistorianSelection(conninfo()), false)) << qPrintable(output);
        const CollectionRun *run = collector.collection().run();
        ASSERT_TRUE(tk70test::waitFor([&] { return run->group(3).counts.stored >= 3; }, 20000));
        ASSERT_TRUE(cluster().stop()) << cluster().error();
        const QDateTime restart = QDateTime::currentDateTimeUtc().addSecs(30);
        ASSERT_TRUE(tk70test::waitFor([&] { return QDateTime::currentDateTimeUtc() >= restart; }, 40000));
        EXPECT_TRUE(collector.summary().contains("historian: offline since ")) << qPrintable(collector.summary());
        EXPECT_GE(run->group(3).counts.waiting, 25);
        ASSERT_TRUE(cluster().start()) << cluster().error();
        // Back online after at most the longest pause between attempts, with the spool sent.
        ASSERT_TRUE(tk70test::waitFor([&] { return run->group(3).counts.waiting <= 1; }, 90000))
            << qPrintable(collector.summary());
        collector.stop();
    }
    EXPECT_TRUE(messages.messages().empty())
        << "an unreachable server shown as a refusal: " << qPrintable(messages.texts().join("\n"));
    forwardTheRest();
    const ReadDataFile ascii = readByColumns(fileBytes(m_dir.filePath("plant.txt")), ReadLayout::Ascii);
    EXPECT_EQ(rows("SELECT count(DISTINCT ts) FROM tk70_samples").value(0).toLongLong(), ascii.samples.size());
    EXPECT_EQ(rows("SELECT count(*) FROM tk70_samples").value(0).toLongLong(), 3 * ascii.samples.size());
    EXPECT_GE(ascii.samples.size(), 35);
}

// The program killed while the server is down, with samples in its spool, then started
// again once the server is back: every tick its ASCII twin holds reaches the server,
// each once.
TEST_F(HeadlessHistorianTest, AKilledStationLosesNothingAndDoublesNothing)
{
    const QString tsf = writeHistorianSelection(conninfo());
    {
        CTagDoc doc;
        ASSERT_TRUE(doc.openDocument(tsf));
        doc.group(0).appendFile = 1;  // the second run goes on in the same ASCII file
        doc.group(1).enabled = doc.group(2).enabled = 0;
        ASSERT_TRUE(doc.saveDocument(tsf));
    }
    const QString spool = HistorianGroupOutput::spoolPath(QFileInfo(m_store->path()).absolutePath(), conninfo(), 4);
    const auto ticks = [&] { return rows("SELECT count(DISTINCT ts) FROM tk70_samples").value(0).toLongLong(); };

    QProcess first;
    startProgram(first, tsf);
    ASSERT_TRUE(waitUntil([&] { return ticks() >= 3; }, std::chrono::seconds(20)))
        << first.readAllStandardError().data();
    ASSERT_TRUE(cluster().stop()) << cluster().error();
    const qint64 onServer = ticks();
    ASSERT_TRUE(tk70test::waitFor([&] { return sqliteCount(spool) >= 9; }, 20000));
    const qint64 inSpool = sqliteCount(spool) / 3;  // at least this many by the kill
    ::kill(pid_t(first.processId()), SIGKILL);
    const qint64 killed = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(first.waitForFinished(20000));

    ASSERT_TRUE(cluster().start()) << cluster().error();
    QProcess second;
    startProgram(second, tsf);
    const qint64 before = ticks();
    ASSERT_TRUE(tk70test::waitFor([&] { return ticks() >= before + 6; }, 30000))
        << second.readAllStandardError().data();
    ::kill(pid_t(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(20000));
    forwardTheRest();

    const ReadDataFile ascii = readByColumns(fileBytes(m_dir.filePath("plant.txt")), ReadLayout::Ascii);
    QStringList missing;
    const QSet<qint64> present = [&] {
        QSet<qint64> seconds;
        for (const QString &row : rows("SELECT extract(epoch FROM ts)::bigint FROM tk70_samples"))
            seconds.insert(row.toLongLong());
        return seconds;
    }();
    for (const ReadSample &sample : ascii.samples) {
        if (sample.values.size() != 3)
            continue;  // the line the kill cut short
        // Two-digit years read as 19yy.
        const QDateTime local =
            QDateTime::fromString(sample.date + ' ' + sample.time, "MM/dd/yy HH:mm:ss").addYears(100);
        if (!present.contains(local.toSecsSinceEpoch()))
            missing << sample.date + ' ' + sample.time;
    }
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(", "));
    const std::string firstRun =
        "SELECT count(DISTINCT ts) FROM tk70_samples WHERE ts <= to_timestamp(" + std::to_string(killed) + ")";
    EXPECT_GE(rows(firstRun).value(0).toLongLong(), onServer + inSpool) << "the killed run's spool was lost";
    EXPECT_EQ(rows("SELECT count(*) FROM (SELECT ts FROM tk70_samples GROUP BY ts HAVING count(*) <> 3) AS odd"),
              QStringList{"0"});
}

// A server that answers and refuses (here a database that is not there) needs someone at
// the server: once it has refused for 5 s (longer than a server takes to start) it is
// shown once, in the server's words, while collection goes on and the samples wait in
// the spool for the server to take them.
TEST_F(HeadlessHistorianTest, AServerThatRefusesIsShownOnceWhileCollectionGoesOn)
{
    QString output;
    QTextStream out(&output);
    MessageRecorder messages;
    HeadlessCollector collector(*m_store, out);
    const QString wrong = QString::fromStdString(cluster().connectionString("no_such_plant"));
    ASSERT_TRUE(collector.start(writeHistorianSelection(wrong), false)) << qPrintable(output);
    const CollectionRun *run = collector.collection().run();
    ASSERT_NE(run, nullptr);
    // Refused at 0, 1, 3 and 7 s: shown at the fourth.
    ASSERT_TRUE(tk70test::waitFor([&] { return !messages.messages().empty(); }, 30000)) << qPrintable(output);
    const qint64 shownAt = run->group(0).counts.stored;
    EXPECT_GE(shownAt, 5) << "a refusal shown before it had lasted";
    ASSERT_TRUE(tk70test::waitFor([&] { return run->group(0).counts.stored >= shownAt + 3; }, 20000));
    ASSERT_EQ(messages.messages().size(), 1u) << qPrintable(messages.texts().join("\n"));
    EXPECT_EQ(messages.posted(), 1) << "a box on the sampling path";
    const QString text = messages.messages()[0].text;
    EXPECT_TRUE(text.startsWith("The historian server refused the samples of group 4:\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains("database \"no_such_plant\" does not exist")) << qPrintable(text);
    EXPECT_TRUE(collector.summary().contains("historian: offline since")) << qPrintable(collector.summary());
    EXPECT_LE(std::abs(run->group(0).counts.stored - run->group(3).counts.waiting), 1)
        << "the ASCII twin went on ticking";
    collector.stop();
}

TEST_F(HeadlessHistorianTest, AConnectionStringThatCannotBeReadRefusesTheStart)
{
    QString output;
    QTextStream out(&output);
    MessageRecorder messages;
    HeadlessCollector collector(*m_store, out);
    EXPECT_FALSE(collector.start(writeHistorianSelection(QStringLiteral("host=/tmp dbname='unterminated")), false));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "The historian connection \"host=/tmp dbname='unterminated\" cannot be "
                                           "used:\nunterminated quoted string in connection info string.");
    EXPECT_FALSE(collector.start(writeHistorianSelection(QStringLiteral("host=/tmp password=secret")), true));
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(messages.messages()[1].text.contains("a password may not be written here"))
        << qPrintable(messages.messages()[1].text);
    EXPECT_FALSE(messages.messages()[1].text.contains("secret")) << "a password shown on the screen";
    EXPECT_FALSE(
        collector.start(writeHistorianSelection(QStringLiteral("postgresql://op:secret@historian/tk70")), true));
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_TRUE(messages.messages()[2].text.contains("postgresql://op:*****@historian/tk70"))
        << qPrintable(messages.messages()[2].text);
}

}  // namespace
