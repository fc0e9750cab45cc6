import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 1000
    height: 1200

    // Every code point the screens and components ask the icon font for, with what it shows.
    readonly property var usedGlyphs: [
        [0xF100, "clipboard"], [0xF101, "reply"], [0xF102, "delete"], [0xF104, "back"],
        [0xF10A, "voice"], [0xF11E, "bell"], [0xF124, "notice private"], [0xF129, "remove"],
        [0xF132, "back"], [0xF133, "hide members"], [0xF135, "error"], [0xF145, "eye hidden"], [0xF14D, "announcement"],
        [0xF15D, "text private"], [0xF160, "show members"], [0xF161, "bell muted"], [0xF164, "notice"], [0xF167, "link"],
        [0xF16A, "announcement"], [0xF16B, "success"], [0xF174, "forum"], [0xF177, "edit"],
        [0xF182, "more"], [0xF18B, "chevron"], [0xF196, "official"], [0xF19D, "phone"],
        [0xF1A6, "close"], [0xF1AB, "camera"], [0xF1B4, "eye"], [0xF1B6, "link private"],
        [0xF1C0, "send"], [0xF1CA, "text"], [0xF1DC, "chevron right"], [0xF1DD, "clear"],
        [0xF1E2, "image"], [0xF1EC, "copy"], [0xF1F2, "close"], [0xF1F3, "voice private"],
        [0xF1FD, "info"], [0xF21F, "check"], [0xF224, "warning"], [0xF245, "forum private"],
        [0xF24B, "voice level"], [0xF25D, "chevron up"], [0xF26E, "category open"], [0xF273, "offline"],
        [0xF28F, "chevron down"], [0xF2A2, "failure"], [0xF2A6, "circle"], [0xF2C7, "settings"],
        [0xF2CC, "friend"],
        [0xF105, "reactions"], [0xF118, "call"], [0xF11D, "unpin"], [0xF11F, "stop"],
        [0xF130, "pause"], [0xF159, "forward"], [0xF170, "delete"], [0xF197, "call ended"],
        [0xF1C6, "play"], [0xF1C8, "report"], [0xF210, "resend"], [0xF223, "multiselect"],
        [0xF22F, "pin"], [0xF233, "add reaction"], [0xF246, "mention"], [0xF253, "edit"],
        [0xF288, "recall"], [0xF2AE, "join"], [0xF2B4, "translate"], [0xF2BB, "reply"],
        [0xF2D7, "cancel"],
        [0xF12C, "calendar"], [0xF171, "delete for everyone"], [0xF18D, "language"], [0xF20D, "dot"],
        [0xF21B, "cancel translation"], [0xF232, "arrow right"], [0xF260, "copy link"], [0xF287, "loading"],
        [0xF298, "clock"], [0xF277, "download"],
        [0xF1AC, "volume"], [0xF2D4, "muted"], [0xF294, "full screen"], [0xF290, "leave full screen"],
        [0xF1A2, "scan"], [0xF234, "save"],
        [0xF1A1, "permissions"], [0xF16F, "quick commands"], [0xF211, "category"], [0xF111, "folder"],
        [0xF116, "favorite"], [0xF1C1, "unfavorite"], [0xF126, "edit again"], [0xF23A, "shown"],
        [0xF1BE, "hidden"], [0xF226, "feature"], [0xF1DA, "unfeature"], [0xF17A, "heat"],
        [0xF24A, "cancel heat"], [0xF194, "delete"], [0xF27B, "report"], [0xF187, "copy link"],
        [0xF198, "share to friend"],
        [0xF10E, "arrow left"], [0xF17B, "computer"], [0xF1EB, "phone device"], [0xF1F0, "deafened"],
        [0xF27C, "sharing screen"], [0xF146, "activity"], [0xF13C, "crop free"], [0xF28E, "ratio 1:1"],
        [0xF2CF, "ratio 3:4"], [0xF22E, "ratio 4:3"], [0xF237, "ratio 9:16"], [0xF1CD, "ratio 16:9"],
        [0xF2E0, "community"], [0xF219, "verified"], [0xF1D9, "unverified"],
        [0xF23F, "invite"], [0xF2E1, "app store"], [0xF2E2, "google play"],
        [0xF1FF, "ban"], [0xF2A3, "microphone off"], [0xF2DD, "leave"], [0xF199, "role"], [0xF29C, "edit roles"],
        [0xF27E, "reorder"], [0xF1F8, "add"],
        [0xF17F, "all operations"], [0xF1B2, "create community"], [0xF1ED, "community settings"],
        [0xF183, "create category"], [0xF1BF, "category settings"], [0xF264, "create channel"],
        [0xF2A9, "channel settings"], [0xF1C2, "channel permissions"], [0xF21C, "create role"],
        [0xF252, "role settings"], [0xF12A, "mute member"], [0xF2B1, "kick member"], [0xF138, "ban member"],
        [0xF1D7, "unban member"], [0xF270, "member roles"], [0xF2DF, "invite settings"],
        [0xF208, "create invite link"], [0xF1A4, "invite link settings"], [0xF271, "circle settings"],
        [0xF1E8, "circle permissions"], [0xF2B8, "post settings"], [0xF29F, "app management"],
        [0xF248, "emoji management"], [0xF156, "other operation"]
    ]

    Component {
        id: gridComponent
        Rectangle {
            color: "white"
            width: grid.width + 32
            height: grid.height + 32
            Grid {
                id: grid
                x: 16; y: 16
                columns: 8
                spacing: 8
                Repeater {
                    model: root.usedGlyphs
                    Column {
                        required property var modelData
                        width: 110
                        spacing: 4
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 56; height: 56
                            color: "#FFF2F3F5"
                            KvlIcon {
                                anchors.centerIn: parent
                                codePoint: modelData[0]
                                size: 40
                                color: "black"
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData[0].toString(16).toUpperCase() + "\n" + modelData[1]
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 11
                            color: "#FF4E5969"
                        }
                    }
                }
            }
        }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "IconFont"
        when: windowShown

        function test_every_used_code_point_has_a_glyph() {
            // The theme switcher registers the font on first use.
            verify(ThemeSwitcher.duration === 200)
            const missing = root.usedGlyphs.filter(g => !TestScreens.hasGlyph("icons", g[0]))
                                           .map(g => g[0].toString(16) + " " + g[1])
            compare(missing, [])
            const g = createTemporaryObject(gridComponent, root)
            waitForRendering(g, 250)
            shots.save(g, "icon_font_glyphs.png")
        }
    }
}
