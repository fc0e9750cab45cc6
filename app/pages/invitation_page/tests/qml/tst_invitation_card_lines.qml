import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.InvitationPage

Item {
    id: root
    width: 420
    height: 260

    // The drawn lines above the items the card was made of before, with the same texts: the two must draw alike.
    Component {
        id: linesPair
        Rectangle {
            id: pair
            property string kind
            property string headline
            property string title
            property string memberCount
            property string membersLabel
            property string note
            readonly property var colors: Theme.tokens.colors
            readonly property bool isUser: kind === "user"
            readonly property bool isGroup: kind === "group"
            width: 372
            height: 240
            color: colors.background01
            InvitationCardLines {
                width: 372
                height: implicitHeight
                kind: pair.kind
                headline: pair.headline
                title: pair.title
                memberCount: pair.memberCount
                membersLabel: pair.membersLabel
                note: pair.note
                nameSlot: pair.isUser ? 24 : 0
                colors: pair.colors
                fontFamily: Theme.controls.fontFamily
            }
            Column {
                y: 120
                width: 372
                spacing: 8
                Text {
                    visible: !pair.isUser
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: pair.headline
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: pair.isGroup ? 18 : 14
                    font.weight: pair.isGroup ? Font.DemiBold : Font.Normal
                    color: pair.isGroup ? pair.colors.text01 : pair.colors.text02
                }
                Item {
                    visible: pair.isUser
                    width: parent.width
                    height: 24
                }
                Text {
                    visible: !pair.isGroup
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: pair.title
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: pair.isUser ? 14 : 18
                    font.weight: pair.isUser ? Font.Normal : Font.DemiBold
                    color: pair.isUser ? pair.colors.text03 : pair.colors.text01
                }
                Row {
                    visible: pair.kind === "community"
                    anchors.horizontalCenter: parent.horizontalCenter
                    Text {
                        text: pair.memberCount
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: pair.colors.primary01
                    }
                    Text {
                        text: pair.membersLabel
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: pair.colors.text03
                    }
                }
                Text {
                    visible: pair.isUser || pair.isGroup
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: pair.isGroup ? 2 : 1
                    text: pair.note
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: pair.colors.text03
                }
            }
        }
    }

    KorvellaTestCase {
        name: "InvitationCardLines"
        when: windowShown

        function test_theLinesDrawAsTheItemsTheyReplace_data() {
            const longText = "A community whose name runs on far longer than the card it stands on can show"
            return [
                { tag: "community", kind: "community", headline: "Invite to join", title: "Demo Open House",
                  memberCount: "1234 ", membersLabel: "Members-Public community" },
                { tag: "community, long name elided", kind: "community", headline: "Invite to join", title: longText,
                  memberCount: "1 ", membersLabel: "Members-Public community" },
                { tag: "group, note on one line", kind: "group", headline: "Weekend Hikers",
                  note: "Mira invited you to join the group chat" },
                { tag: "group, note on two lines", kind: "group", headline: longText,
                  note: "Mira, who runs the weekend walks of the old harbour, invited you to join the group chat" },
                { tag: "group, note cut on its second line", kind: "group", headline: longText,
                  note: longText + " and then " + longText },
                { tag: "user", kind: "user", title: "Mira_01", note: "Having friends means you won't feel lonely~" },
                { tag: "user, long name elided", kind: "user", title: longText, note: "You cannot add yourself as a friend~" },
                { tag: "user, long note cut", kind: "user", title: "Mira_01", note: longText },
            ]
        }
        function test_theLinesDrawAsTheItemsTheyReplace(data) {
            const p = createTemporaryObject(linesPair, root, {
                kind: data.kind, headline: data.headline || "", title: data.title || "",
                memberCount: data.memberCount || "", membersLabel: data.membersLabel || "", note: data.note || "" })
            waitForRendering(p)
            const image = grabImage(p)
            const apart = (a, b) => Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
            let differing = 0, first = "", inked = 0
            for (let y = 0; y < 120; ++y)
                for (let x = 0; x < 372; ++x) {
                    const drawn = image.pixel(x, y), old = image.pixel(x, y + 120)
                    if (apart(drawn, p.color) > 0) ++inked
                    if (apart(drawn, old) > 0 && differing++ === 0) first = x + "," + y
                }
            verify(inked > 0, "the lines drew nothing")
            compare(differing, 0, "first at " + first)
        }
    }
}
