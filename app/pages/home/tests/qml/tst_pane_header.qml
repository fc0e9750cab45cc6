// The chat header's notification and pin buttons against the in-process service. Named to run after the tests
// that start from the sign-in and from an unread "general", and before the sign-out; signs in itself when alone.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    KorvellaTestCase {
        name: "ChannelHeader"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function popup(name) { return findChild(UiHost.layer.popupLayer, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(name) {
            let done = false
            window.Window.window.contentItem.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function panels() {
            const overlay = popup("menuOverlay")
            const out = []
            if (!overlay) return out
            for (let i = 0; i < overlay.children.length; ++i)
                if (overlay.children[i].objectName === "menuPanel" && overlay.children[i].visible) out.push(overlay.children[i])
            return out
        }
        function entryRow(panel, label) {
            const col = findChild(panel, "menuScroll").contentItem.children[0]
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === "menuEntry" && col.children[i].entry.label === label) return col.children[i]
            return null
        }
        // The pointer enters the entry from the row below it, which opens the submenu.
        function openSubmenu(row) {
            mouseMove(entryRow(panels()[0], "All Message"), 60, 20)
            mouseMove(row, 60, 15)
            tryVerify(function() { return panels().length === 2 }, 10000)
            // Placed once laid out: a press before that lands outside and closes the menus.
            waitForRendering(panels()[1])
            wait(200)
            return panels()[1]
        }
        function settingsPatches() { return HomeTest.requestCount("PATCH", "/v1/users/settings") }

        function initTestCase() {
            if (!HomeTest.signedIn()) {
                TestShell.routerHost.go("/mobile-login")
                tryVerify(function() { return find("loginPage") !== null }, 10000)
                wait(50)
                mouseClick(find("switchAccountKind"))
                typeInto("emailField", "demo@korvella.local")
                typeInto("passwordField", "demo-password")
                mouseClick(find("submitButton"))
                tryVerify(function() { return find("homePage") !== null }, 10000)
                tryVerify(function() { return find("railList").count > 0 }, 10000)
            }
            const item = findChild(find("railList"), "railItem_" + HomeTest.demoId("community"))
            mouseClick(item)
            tryVerify(function() { return HomeTest.selectedChannel() === HomeTest.demoId("general") }, 10000)
            tryCompare(find("channelTitleName"), "text", "general", 10000)
            tryVerify(function() { return find("messageList") !== null && find("messageListView").count > 0 }, 10000)
        }

        function test_1_pinButtonListsThePinAndJumpsToIt() {
            mouseClick(find("pinButton"))
            tryVerify(function() { return popup("chatPinListWeb") !== null }, 10000)
            const web = popup("chatPinListWeb")
            tryVerify(function() { return web.list.pins.loaded && web.list.pins.count === 1 }, 10000)
            const list = findChild(web, "pinList")
            tryVerify(function() { return list.itemAtIndex(0) !== null }, 10000)
            const row = list.itemAtIndex(0)
            const pinned = row.messageId
            mouseMove(row, 120, 20)
            tryVerify(function() { return findChild(row, "pinRowActions").visible }, 10000)
            wait(250)
            save("channel_header_pin_list")
            mouseClick(findChild(row, "pinJump"))
            tryCompare(find("messageList").controller, "flashMessageId", pinned, 10000)
            verify(popup("chatPinListWeb") !== null && popup("chatPinListWeb").visible, "a jump keeps the pop-up open")

            // Removing asks first and closes the pop-up; cancelling keeps the pin.
            mouseClick(findChild(row, "pinRemove"))
            tryVerify(function() { return findChild(window, "pinDeleteDialog") !== null }, 10000)
            tryVerify(function() { return !find("pinPopWidget").open }, 10000)
            tryVerify(function() { return findChild(window, "dialogCancelButton") !== null }, 10000)
            waitForRendering(window)
            save("channel_header_pin_remove_dialog")
            mouseClick(findChild(window, "dialogCancelButton"))
            tryVerify(function() { return findChild(window, "pinDeleteDialog") === null }, 10000)
            mouseClick(find("pinButton"))
            tryVerify(function() { return popup("chatPinListWeb") !== null && popup("chatPinListWeb").list.pins.count === 1 }, 10000)
            // Another member's pin and unpin arrive over the event socket; the open list follows both.
            const pins = popup("chatPinListWeb").list.pins
            const peer = HomeTest.peerPinNewest(HomeTest.demoId("general"))
            verify(peer !== "")
            tryVerify(function() { return pins.count === 2 }, 10000)
            const rows = findChild(popup("chatPinListWeb"), "pinList")
            tryVerify(function() { return rows.itemAtIndex(0) !== null && rows.itemAtIndex(0).messageId === peer }, 10000)
            HomeTest.peerUnpin(peer)
            tryVerify(function() { return pins.count === 1 }, 10000)
            compare(rows.itemAtIndex(0).messageId, pinned)
            // A press outside closes it.
            mouseClick(find("channelTitleName"))
            tryVerify(function() { return !find("pinPopWidget").open }, 10000)
        }

        function test_2_muteMenuMutesForEightHoursThenUnmutes() {
            const bell = find("muteButton")
            compare(bell.glyph, 61726)
            mouseClick(bell)
            tryVerify(function() { return panels().length === 1 }, 10000)
            const top = panels()[0]
            const muteRow = entryRow(top, "Mute the channel")
            compare(findChild(top, "muteNote").plainText,
                    "After the channel or category is muted, it will organize your unread notifications unless you are @")
            verify(entryRow(top, "All Message").entryEnabled)
            const nested = openSubmenu(muteRow)
            compare(entryRow(nested, "Unmute"), null)
            verify(entryRow(nested, "15 minutes") !== null && entryRow(nested, "Until turn it back on") !== null)
            wait(200)
            save("channel_header_mute_menu")
            const before = settingsPatches()
            mouseClick(entryRow(nested, "8 hours"))
            tryVerify(function() { return panels().length === 0 }, 10000)
            tryCompare(bell, "glyph", 61793, 10000)
            tryVerify(function() { return settingsPatches() === before + 1 }, 10000)
            const state = find("channelMutePopWidget").muteState
            compare(state.mutedSeconds, 28800)
            verify(state.endTimeText !== "")

            mouseClick(bell)
            tryVerify(function() { return panels().length === 1 }, 10000)
            const again = panels()[0]
            compare(findChild(again, "muteNote").plainText, "You have muted this channel until " + state.endTimeText)
            verify(findChild(again, "muteNote").text.indexOf(state.endTimeText) > 0)
            verify(!entryRow(again, "All Message").entryEnabled, "levels wait while muted")
            openSubmenu(entryRow(again, "Mute the channel"))
            verify(entryRow(panels()[1], "8 hours").entry.trailing.value, "the chosen duration is ticked")
            wait(200)
            save("channel_header_muted_menu")
            mouseClick(entryRow(panels()[1], "Unmute"))
            tryVerify(function() { return panels().length === 0 }, 10000)
            tryCompare(bell, "glyph", 61726, 10000)
            compare(state.channelMuted, false)

            // Until turned back on: no end time, and the second line says so.
            mouseClick(bell)
            tryVerify(function() { return panels().length === 1 }, 10000)
            openSubmenu(entryRow(panels()[0], "Mute the channel"))
            mouseClick(entryRow(panels()[1], "Until turn it back on"))
            tryCompare(state, "mutedForever", true, 10000)
            compare(state.endTimeText, "")
            compare(bell.glyph, 61793)
            mouseClick(bell)
            tryVerify(function() { return panels().length === 1 }, 10000)
            compare(findChild(panels()[0], "muteNote").plainText, "Until turn it back on")
            openSubmenu(entryRow(panels()[0], "Mute the channel"))
            mouseClick(entryRow(panels()[1], "Unmute"))
            tryCompare(bell, "glyph", 61726, 10000)
        }

        function test_3_levelsKeepTheMenuOpenAndDefaultClearsTheLevel() {
            const bell = find("muteButton")
            mouseClick(bell)
            tryVerify(function() { return panels().length === 1 }, 10000)
            verify(entryRow(panels()[0], "Use community default settings").entry.trailing.value)
            mouseClick(entryRow(panels()[0], "Only @Mentions"))
            const state = find("channelMutePopWidget").muteState
            tryCompare(state, "level", 1, 10000)
            compare(panels().length, 1, "a level keeps the menu open")
            tryVerify(function() { return entryRow(panels()[0], "Only @Mentions").entry.trailing.value }, 10000)
            mouseClick(entryRow(panels()[0], "Nothing"))
            tryCompare(bell, "glyph", 61793, 10000)
            mouseClick(entryRow(panels()[0], "Use community default settings"))
            tryCompare(state, "level", -1, 10000)
            tryCompare(bell, "glyph", 61726, 10000)
            mouseClick(findChild(popup("menuOverlay"), "menuBlocker"), 5, 5)
            tryVerify(function() { return panels().length === 0 }, 10000)
        }
    }
}
