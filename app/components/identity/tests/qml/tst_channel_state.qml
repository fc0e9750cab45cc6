import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.ComponentsTest

Item {
    id: root
    width: 200
    height: 100

    ChannelRichTextDraftBadge {
        id: draft
        channelId: "d1"
        KvlIcon { codePoint: 0xF1CA; size: 24 }
    }
    ChannelReadStateBuilder {
        id: read
        y: 40
        channelId: "r1"
        builder: Text {
            property bool enable
            property int count
            property int atCount
            text: enable + " " + count + " " + atCount
        }
    }

    KorvellaTestCase {
        name: "ChannelState"
        when: windowShown

        function test_draft_dot_follows_the_stored_draft() {
            verify(!draft.hasDraft)
            TestScreens.setDraft("d1", true)
            tryVerify(() => draft.hasDraft, 10000)
            TestScreens.setDraft("d2", false)
            verify(draft.hasDraft)
            TestScreens.setDraft("d1", false)
            tryVerify(() => !draft.hasDraft, 10000)
        }

        function test_badge_numbers_reach_the_builder_in_order() {
            const label = findChild(read, "builderLoader").item
            compare(label.text, "false 0 0")
            TestScreens.setBadge("r1", { enable: true, count: 5, atCount: 2 })
            tryCompare(label, "text", "true 5 2", 10000)
        }
    }
}
