// The interface dialog's choice on the session, without a window: which
// stored type codes and ports the lists can show, the interface choice, what
// OK stores and what the next switching-on opens.
#include "tests/teach_in/session_fixture.h"

#include <functional>
#include <string>

namespace {

// Test names may hold just letters, digits and underscores, so a minus sign is spelled out: "Nr"
// and -1 give "NrMinus1".
std::string numberName(const char* prefix, int32_t number) {
    return prefix + (number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number));
}

// Drives the dialog's form by its handlers alone: a test makes it with stored settings, acts on a
// copy of its fields and hands that copy to the next handler.
class InterfaceChoiceTest : public SessionTest {
public:
    // The session with the interface settings given; the dialog is made,
    // which runs FormCreate.
    TeachInSession& madeWith(int32_t typ, int32_t nr) { return madeOn(nullptr, typ, nr); }
    // Without a library the session runs on the one open() takes by default. The settings are
    // written before FormCreate, which sets the lists from them, and the texts "vorher" show later
    // whether they were stored over.
    TeachInSession& madeOn(kelvio40::HardwareLibrary* library, int32_t typ, int32_t nr) {
        TeachInSession& s = library ? openOn(*library) : open();
        AppState& state = stateOf(s);
        state.InterfaceName = QStringLiteral("vorher");
        state.InterfacePort = QStringLiteral("vorher");
        state.InterfaceTyp = typ;
        state.InterfaceNr = nr;
        s.interfaceChoice().FormCreate();
        return s;
    }

    // Usable once madeWith or madeOn has opened the session.
    InterfaceDialogForm& form() { return session->interfaceChoice(); }

    void userChoosesInterface(int entry) {
        // A changed copy stands for the list as the user left it; the handler then sets the port
        // to match.
        InterfaceDialogFields fields = form().fields();
        fields.interface = entry;
        form().cboInterfaceClick(fields);
    }
    // A port list takes no handler: the choice is handed on with the next act.
    InterfaceDialogFields withPort(int entry) {
        InterfaceDialogFields fields = form().fields();
        fields.port = entry;
        return fields;
    }
};

TEST_F(InterfaceChoiceTest, TheListsHoldTheTwoInterfacesAndTheirPorts) {
    madeWith(0, 0);
    EXPECT_EQ(form().interfaces(), (QStringList{"ROBO first USB", "Intelligent IF"}));
    EXPECT_EQ(form().ports(), (QStringList{"USB", "COM1", "COM2", "COM3", "COM4"}));
}

// shownInterface is the position in the list, with -1 for none selected.
struct StoredTypeCase {
    int32_t typ;
    int shownInterface;
    bool portEnabled;
};

void PrintTo(const StoredTypeCase& c, std::ostream* os) {
    *os << c.typ;
}

class StoredTypeTest : public InterfaceChoiceTest,
                       public ::testing::WithParamInterface<StoredTypeCase> {};

// Only positions the list holds can show; the port list follows what it shows.
TEST_P(StoredTypeTest, ShowsTheInterfaceTheListHolds) {
    madeWith(GetParam().typ, 1);
    EXPECT_EQ(form().fields().interface, GetParam().shownInterface);
    EXPECT_EQ(form().fields().portEnabled, GetParam().portEnabled);
}

// Codes 0 and 10 are the two the list holds, at positions 0 and 1, and the port can be chosen just
// for the second. The other codes here select nothing and leave the port list disabled.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, StoredTypeTest,
    ::testing::Values(StoredTypeCase{0, 0, false}, StoredTypeCase{10, 1, true},
                      StoredTypeCase{20, -1, false}, StoredTypeCase{50, -1, false},
                      StoredTypeCase{60, -1, false}, StoredTypeCase{70, -1, false},
                      StoredTypeCase{110, -1, false}, StoredTypeCase{33, -1, false},
                      StoredTypeCase{-1, -1, false}),
    [](const auto& info) { return numberName("Typ", info.param.typ); });

class StoredPortTest : public InterfaceChoiceTest,
                       public ::testing::WithParamInterface<std::pair<int32_t, int>> {};

// The stored number is itself the position: 0 is "USB" and 1 to 4 are "COM1" to "COM4". A number
// past the end, such as 7, and -1 select nothing.
TEST_P(StoredPortTest, SelectsThePortAtItsPosition) {
    madeWith(10, GetParam().first);
    EXPECT_EQ(form().fields().port, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(PortNumbers, StoredPortTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2},
                                           std::pair{3, 3}, std::pair{4, 4}, std::pair{7, -1},
                                           std::pair{-1, -1}),
                         [](const auto& info) { return numberName("Nr", info.param.first); });

// Picking an interface replaces the port shown, since a port left from the other interface would
// not fit it: entry 1 moves to "COM1", and entry 0 goes back to "USB" with the port list disabled.
TEST_F(InterfaceChoiceTest, ChoosingTheInterfaceSetsThePortList) {
    madeWith(0, 0);
    userChoosesInterface(1);
    EXPECT_EQ(form().fields().port, 1); // "COM1"
    EXPECT_TRUE(form().fields().portEnabled);
    userChoosesInterface(0);
    EXPECT_EQ(form().fields().port, 0); // "USB"
    EXPECT_FALSE(form().fields().portEnabled);
}

struct OkCase {
    const char* what;
    int32_t typ, nr;
    // What the user does, and what the lists then show at OK.
    std::function<InterfaceDialogFields(InterfaceChoiceTest&)> shownAtOk;
    const char* name;
    const char* port;
    int32_t typAfter, nrAfter;
};

void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.what;
}

class OkTest : public InterfaceChoiceTest, public ::testing::WithParamInterface<OkCase> {};

// OK turns positions into settings: entry 1 with port 4 stores "Intelligent IF", "COM4", type 10
// and number 4. With nothing selected the two differ: an unlisted type 60 is kept, but an unlisted
// port 7 is shown as -1 and stored as -1.
TEST_P(OkTest, StoresWhatTheListsShow) {
    const OkCase& c = GetParam();
    TeachInSession& s = madeWith(c.typ, c.nr);
    form().cmdOKClick(c.shownAtOk(*this));
    const AppState& state = stateOf(s);
    EXPECT_EQ(state.InterfaceName, QString::fromUtf8(c.name));
    EXPECT_EQ(state.InterfacePort, QString::fromUtf8(c.port));
    EXPECT_EQ(state.InterfaceTyp, c.typAfter);
    EXPECT_EQ(state.InterfaceNr, c.nrAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, OkTest,
    ::testing::Values(
        OkCase{"intelligent", 0, 0,
               [](InterfaceChoiceTest& t) {
                   t.userChoosesInterface(1);
                   return t.form().fields();
               },
               "Intelligent IF", "COM1", 10, 1},
        OkCase{"usb", 10, 3,
               [](InterfaceChoiceTest& t) {
                   t.userChoosesInterface(0);
                   return t.form().fields();
               },
               "ROBO first USB", "USB", 0, 0},
        OkCase{"otherComPort", 10, 1, [](InterfaceChoiceTest& t) { return t.withPort(4); },
               "Intelligent IF", "COM4", 10, 4},
        // A type the list does not show: the name empties, the type code stays.
        OkCase{"unlistedType", 60, 0, [](InterfaceChoiceTest& t) { return t.form().fields(); }, "",
               "USB", 60, 0},
        // A port the list does not hold.
        OkCase{"unlistedPort", 10, 7, [](InterfaceChoiceTest& t) { return t.form().fields(); },
               "Intelligent IF", "", 10, -1}),
    [](const auto& info) { return std::string(info.param.what); });

// Cancelling hands over the fields as well, so the form remembers entry 1 and port 3 while the
// settings keep type 0, number 0 and the old name.
TEST_F(InterfaceChoiceTest, AbbrechenStoresNothingAndTheListsKeepTheChoice) {
    TeachInSession& s = madeWith(0, 0);
    userChoosesInterface(1);
    form().cmdEndeClick(withPort(3));
    EXPECT_EQ(stateOf(s).InterfaceTyp, 0);
    EXPECT_EQ(stateOf(s).InterfaceNr, 0);
    EXPECT_EQ(stateOf(s).InterfaceName, QStringLiteral("vorher"));
    EXPECT_EQ(form().fields().interface, 1);
    EXPECT_EQ(form().fields().port, 3);
}

// Chosen in mode 1, used by the next "EIN", and kept at the shutdown.
TEST_F(InterfaceChoiceTest, TheNextSwitchingOnOpensTheChosenInterfaceAndTheShutdownKeepsIt) {
    TeachInSession& s = madeOn(&fake(), 0, 0);
    userChoosesInterface(1);
    form().cmdOKClick(form().fields());
    connect();
    // front() needs a call to look at, so an empty record ends the test here.
    ASSERT_FALSE(fake().calls().empty());
    EXPECT_EQ(fake().calls().front(), (LibraryCall{"rbOpenInterfaceCOM", {10, 1, 999}}));
    s.ShutDown();
    const QByteArray written = folder.readIni();
    // The section is matched as one run of bytes, so the order of the keys and the CRLF line ends
    // are checked too.
    EXPECT_TRUE(
        written.contains("[Interface]\r\nName=Intelligent IF\r\nPort=COM1\r\nTyp=10\r\nNr=1\r\n"))
        << written.toStdString();
}

} // namespace
