import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.CommandManagement
import Korvella.CommandAddTest

Item {
    id: root
    width: 390
    height: 844

    CommandManagementContent {
        id: content
        width: root.width
        height: root.height
        communityId: "c1"
        channelId: "ch1"
    }
    // Over the page, as the sheet's route stands over the running client's.
    RouterView { id: view; anchors.fill: parent; host: CommandAddTest.routerHost }

    KorvellaTestCase {
        name: "CommandAddSheet"
        when: windowShown

        // Toasts need the host's layer in this window.
        function initTestCase() { if (!UiHost.installed) UiHost.installFor(root) }

        function openSheet() {
            tryVerify(() => content.commands.status === "ready", 10000, "the channel's commands")
            content.openAdd()
            let sheet = null
            tryVerify(() => { sheet = findChild(view, "commandAddSheet"); return sheet !== null && sheet.height > 0 },
                      10000, "the sheet")
            tryVerify(() => !sheet.form.botsLoading && !sheet.form.commandsLoading
                            && sheet.form.bots.length === 2, 10000, "the bots and their commands")
            // The sheet rises for 300 ms; a press before it rests misses.
            let y = -1
            tryVerify(() => { const now = sheet.mapToItem(root, 0, 0).y; const still = now === y; y = now; wait(50); return still },
                      10000, "the sheet at rest")
            return sheet
        }
        function cleanup() {
            tryVerify(() => { const s = findChild(view, "commandAddSheet"); return s === null }, 10000)
        }

        function test_ticksFromTwoBotsAreSavedAfterTheSetOnes() {
            CommandAddTest.clearRequests()
            const sheet = openSheet()
            compare(content.commands.count, 18)
            compare(sheet.form.commands.length, 3, "Weather Bot's commands")
            verify(findChild(view, "commandAddDialog") === null, "a phone's browser gets the sheet, not the dialog")
            compare(findChild(sheet, "commandAddSheetBots").count, 2)
            compare(findChild(view, "sheet").height, 460, "the sheet is as tall as its content, not the screen")
            mouseClick(findChild(sheet, "commandAddSheetCommand_cmdw2"))
            tryVerify(() => sheet.form.commands[1].ticked, 10000)
            mouseClick(findChild(sheet, "commandAddSheetBot_1"))
            tryVerify(() => sheet.form.chosenBot === 1 && !sheet.form.commandsLoading
                            && sheet.form.commands.length === 2, 10000, "Dice's commands")
            let dice = null
            tryVerify(() => { dice = findChild(sheet, "commandAddSheetCommand_cmdd1"); return dice !== null && dice.visible },
                      10000, "Dice's first command")
            mouseClick(dice)
            tryVerify(() => sheet.form.commands[0].ticked, 10000)
            mouseClick(findChild(sheet, "commandAddSheetSave"))
            tryVerify(() => CommandAddTest.patches().length === 1, 10000, "one PATCH")
            const ids = CommandAddTest.patches()[0]
            compare(ids.length, 20)
            compare(ids.slice(18), ["w2", "d1"], "the ticks in ticking order, after the set ones")
            tryVerify(() => findChild(view, "commandAddSheet") === null, 10000, "the sheet closes")
            tryVerify(() => content.commands.count === 20, 10000, "the list shows the new ones")
        }

        function test_saveWithNothingTickedSaysSoAndStaysOpen() {
            CommandAddTest.clearRequests()
            const sheet = openSheet()
            const save = findChild(sheet, "commandAddSheetSave")
            verify(save.enabled, "Save can be pressed with nothing ticked")
            mouseClick(save)
            tryVerify(() => Toast.current !== null && Toast.current.text === "Please select a quick command first",
                      10000, "the toast")
            verify(findChild(view, "commandAddSheet") !== null, "the sheet stays")
            compare(CommandAddTest.patches().length, 0)
            DialogHost.popRoute(sheet)
        }
    }
}
