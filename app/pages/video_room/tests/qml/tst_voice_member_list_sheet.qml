import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.VideoRoom
import Korvella.VideoRoomTest

Rectangle {
    id: root
    width: 390
    height: 844
    color: Theme.tokens.colors.background01

    Component {
        id: sheetComponent
        VoiceMemberListSheet {}
    }

    KorvellaTestCase {
        name: "VoiceMemberListSheet"
        when: windowShown

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }

        function test_theSheetOfAVoiceChannelAndOfAGroup_data() {
            return [
                { tag: "voice channel with people", channel: "lounge3", people: 3, title: "Lounge", join: "Join Voice",
                  shot: "voice_member_list_sheet.png" },
                { tag: "empty group", channel: "g1", people: 0, title: "Group Voice Call", join: "Enter Group Voice Call",
                  empty: "No one is in this group call yet" },
            ]
        }
        function test_theSheetOfAVoiceChannelAndOfAGroup(data) {
            if (data.people > 0) VideoRoomTestCall.addVoiceChannel(data.channel, data.people)
            const sheet = createTemporaryObject(sheetComponent, root, { channelId: data.channel })
            verify(sheet !== null)
            compare(findChild(sheet, "voiceMemberListTitle").text, data.title)
            compare(findChild(sheet, "voiceMemberListJoin").label, data.join)
            const rows = findChild(sheet, "voiceMemberListRows")
            tryCompare(rows, "count", data.people, 10000)
            compare(findChild(sheet, "voiceMemberListEmpty").visible, data.people === 0)
            if (data.empty) compare(findChild(sheet, "voiceMemberListEmpty").text, data.empty)
            if (data.people > 0) {
                // audio_active 0 and 1 alternate in the fixture.
                rows.currentIndex = 0
                compare(findChild(rows.currentItem, "memberMicrophone").codePoint, 0xF2A3)
                rows.currentIndex = 1
                compare(findChild(rows.currentItem, "memberMicrophone").codePoint, 0xF27F)
                // The first and last rows are rounded; a divider stands under every row but the last.
                for (let i = 0; i < data.people; ++i) {
                    rows.currentIndex = i
                    const last = i === data.people - 1
                    compare(rows.currentItem.radius, i === 0 || last ? 8 : 0, "row " + i + "'s corners")
                    compare(findChild(rows.currentItem, "memberDivider").visible, !last, "row " + i + "'s divider")
                }
            }
            if (data.shot) shot(sheet, data.shot)
        }

        function test_theMicrophoneChoiceFlips() {
            const sheet = createTemporaryObject(sheetComponent, root, { channelId: "g1" })
            const mic = findChild(sheet, "voiceMemberListMicrophone")
            compare(mic.glyph, 0xF27F)
            mouseClick(mic)
            tryCompare(mic, "glyph", 0xF2A3, 10000)
        }

        function test_aFullRoomRefusesTheJoinAndKeepsTheSheet() {
            VideoRoomTestCall.addVoiceChannel("full2", 2, 2)
            const sheet = createTemporaryObject(sheetComponent, root, { channelId: "full2" })
            tryCompare(findChild(sheet, "voiceMemberListRows"), "count", 2, 10000)
            let closed = false
            sheet.closed.connect(() => { closed = true })
            mouseClick(findChild(sheet, "voiceMemberListJoin"))
            verify(!closed)
        }

        // A voice channel's title leads to its member list and it has the invite button; a group's title to the
        // call's details, without invite. The tap closes the sheet first.
        function test_theTitleAndTheInvite_data() {
            return [
                { tag: "voice channel", channel: "lounge5", voice: true,
                  location: "/home-member-list-window?channel-id=lounge5&community-id=" },
                { tag: "group", channel: "g1", voice: false, location: "/voice-personal-home-page?channel-id=g1&user-id=" },
            ]
        }
        function test_theTitleAndTheInvite(data) {
            if (data.voice) VideoRoomTestCall.addVoiceChannel(data.channel, 1)
            const sheet = createTemporaryObject(sheetComponent, root, { channelId: data.channel })
            compare(findChild(sheet, "voiceMemberListInvite").visible, data.voice)
            verify(sheet.titleLocation().startsWith(data.location), sheet.titleLocation())
            let closed = false
            sheet.closed.connect(() => { closed = true })
            mouseClick(findChild(sheet, "voiceMemberListTitle"))
            verify(closed)
        }
    }
}
