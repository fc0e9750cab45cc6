import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Router
import Korvella.Community.ChannelList
import Korvella.ChannelListTest

Item {
    id: root
    width: 900
    height: 720

    RouterView { id: view; anchors.fill: parent; host: ChannelListTest.routerHost }

    KorvellaTestCase {
        name: "CommunityChannelPages"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            Toast.useManualClock(true)
            ChannelListTest.seed()
        }
        function init() { ChannelListTest.clear() }

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(ChannelListTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function part(item, name) { return findChild(item, name) }
        function shown(name) {
            let found = null
            tryVerify(() => { found = part(view, name); return found !== null && found.visible }, 10000, name)
            return found
        }
        function rowNames(page) {
            return page.results.items().map(row => row.name)
        }

        function test_a_the_picker_lists_searches_and_hands_a_pick_back() {
            ChannelListTest.openPicker("New Override")
            const page = shown("channelListPage")
            tryCompare(page.results, "count", 6, 10000)
            compare(page.title, "New Override")
            compare(part(part(page, "scaffoldSearch"), "searchHint").text, "Search in Trail Crew")
            compare(rowNames(page), ["welcome", "Trip plans", "Gear reviews", "Staff room", "Meetups", "Photos from the trail"])
            tryVerify(() => part(page, "channelListRow_t-meet") !== null, 10000)
            waitForRendering(page, 1000)
            save(page, "channel_list_page.png")

            const field = part(page, "scaffoldSearch")
            mouseClick(field)
            keyClick("T"); keyClick("R")
            tryCompare(page.results, "count", 2, 10000)
            compare(rowNames(page), ["Trip plans", "Photos from the trail"])
            waitForRendering(page, 1000)
            save(page, "channel_list_search.png")

            keyClick(Qt.Key_Z); keyClick(Qt.Key_Z)
            tryVerify(() => page.results.showNotFound, 10000)
            const none = part(page, "scaffoldNotFound")
            verify(none.visible)
            compare(part(none, "emptyText").text, "No related channels found")
            compare(page.results.count, 0)
            waitForRendering(page, 1000)
            save(page, "channel_list_not_found.png")

            for (let i = 0; i < 4; ++i) keyClick(Qt.Key_Backspace)
            tryCompare(page.results, "count", 6, 10000)
            // The rows are made on the view's next layout, after the count.
            let row = null
            tryVerify(() => { row = part(page, "channelListRow_t-meet"); return row !== null && row.visible }, 10000)
            mouseClick(row)
            tryCompare(ChannelListTest, "picks", ["t-meet"], 10000)
            wait(50)
            compare(ChannelListTest.picks.length, 1)
            verify(ChannelListTest.location().indexOf("/channel_list?") === 0, "the page stays")
            view.host.pop()
        }

        function test_b_the_viewable_dialog_ticks_counts_and_saves() {
            ChannelListTest.showViewable()
            const page = shown("viewableChannelsPage")
            const count = part(page, "viewableChannelsCount")
            tryCompare(count, "text", "5 channels are currently available for viewing.", 10000)
            verify(part(page, "viewableHeading_cat-a") !== null, "a category is a title")
            verify(part(page, "viewableChannel_cat-a") === null, "never a tick")
            compare(part(page, "viewableChannel_v-camp"), null)
            compare(part(page, "viewableChannel_t-staff"), null)
            compare(part(page, "viewableChannel_c-stories"), null)
            waitForRendering(page, 1000)
            save(view, "viewable_channels_dialog.png")

            mouseClick(part(page, "viewableChannel_f-gear"))
            tryCompare(count, "text", "4 channels are currently available for viewing.", 10000)
            waitForRendering(page, 1000)
            save(view, "viewable_channels_unticked.png")
            mouseClick(part(page, "viewableChannelsSave"))
            tryVerify(() => ChannelListTest.patches().length === 1, 10000)
            compare(JSON.parse(ChannelListTest.patches()[0]),
                    { guest_visible_channels: ["t-welcome", "t-plans", "t-meet", "t-photos"] })
            tryVerify(() => part(view, "viewableChannelsPage") === null, 10000, "closed after success")
            compare(ChannelListTest.storedGuestList(), ["t-welcome", "t-plans", "t-meet", "t-photos"])
            tryVerify(() => Toast.current !== null && Toast.current.text === "Successfully saved", 10000)
            compare(ChannelListTest.toasts, [])
        }

        function test_c_unchanged_save_still_sends_and_a_refusal_keeps_the_ticks() {
            ChannelListTest.showViewable()
            let page = shown("viewableChannelsPage")
            const count = part(page, "viewableChannelsCount")
            tryCompare(count, "text", "4 channels are currently available for viewing.", 10000)
            verify(!part(part(page, "viewableChannel_f-gear"), "checkBox").value, "the saved list rules now")
            mouseClick(part(page, "viewableChannelsSave"))
            tryVerify(() => ChannelListTest.patches().length === 1, 10000)
            tryVerify(() => part(view, "viewableChannelsPage") === null, 10000)

            ChannelListTest.refuseSaving()
            ChannelListTest.showViewable()
            page = shown("viewableChannelsPage")
            mouseClick(part(page, "viewableChannel_t-welcome"))
            tryCompare(part(page, "viewableChannelsCount"), "text", "3 channels are currently available for viewing.", 10000)
            mouseClick(part(page, "viewableChannelsSave"))
            tryVerify(() => ChannelListTest.patches().length === 2, 10000)
            tryCompare(ChannelListTest, "toasts", ["No right to change this"], 10000)
            wait(100)
            compare(ChannelListTest.toasts.length, 1)
            verify(part(view, "viewableChannelsPage") !== null, "stays open")
            compare(page.channels.tickedIds(), ["t-plans", "t-meet", "t-photos"])
            compare(part(page, "viewableChannelsCount").text, "3 channels are currently available for viewing.")
            mouseClick(part(page, "viewableChannelsCancel"))
            tryVerify(() => part(view, "viewableChannelsPage") === null, 10000)
        }
    }
}
