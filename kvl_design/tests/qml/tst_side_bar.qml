import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 640
    height: 480

    property var reported: []
    property int ownActions: 0

    Rectangle {
        id: stage
        anchors.fill: parent
        color: root.Theme.tokens.colors.background02
        NavigationSideBar {
            id: bar
            x: 0
            y: 16
            width: 260
            height: 440
            selectedValue: "profile"
            onChanged: (v) => root.reported.push(v)
            groups: [
                { title: "Account", items: [{ label: "Profile", icon: 0xF101, value: "profile" },
                                            { label: "Privacy", value: "privacy" }] },
                { title: "App", items: [{ label: "Appearance", value: "look", children: [newBadge] }] },
                { items: [{ label: "Log out", dangerous: true, onTap: () => root.ownActions++ , value: "out" }] },
            ]
        }
        Column {
            x: 300
            y: 16
            spacing: 12
            TipsView { width: 300; type: TipsView.Error; message: "The code is wrong" }
            TipsView {
                id: longTips
                width: 300
                type: TipsView.Warning
                message: "Too many attempts. Wait a few minutes before you try again with a new code."
            }
        }
    }

    Component {
        id: singleGroup
        NavigationSideBar {
            width: 200
            height: 200
            groups: [{ items: [{ label: "Only", value: 1 }] }]
        }
    }

    Component {
        id: newBadge
        Rectangle { objectName: "newBadge"; implicitWidth: 36; implicitHeight: 18; radius: 9; color: "#DA1414" }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "SideBar"
        when: windowShown

        function named(item, name, out) {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.objectName === name && c.visible)
                    out.push(c)
                named(c, name, out)
            }
            return out
        }

        function test_three_groups_two_dividers() {
            compare(named(bar.contentItem, "sideBarDivider", []).length, 2)
        }

        function test_single_untitled_group_has_no_divider_and_starts_with_its_entries() {
            const one = createTemporaryObject(singleGroup, root)
            compare(named(one.contentItem, "sideBarDivider", []).length, 0)
            const entry = named(one.contentItem, "sideBarEntry", [])[0]
            compare(entry.mapToItem(one.contentItem, 0, 0).y, 0)
        }

        function test_taps_report_values_unless_own_action() {
            root.reported = []
            const entries = named(bar.contentItem, "sideBarEntry", [])
            compare(entries.length, 4)
            mouseClick(entries[1])
            compare(root.reported, ["privacy"])
            verify(entries[0].selected && !entries[1].selected)
            mouseClick(entries[3])
            compare(root.reported, ["privacy"])
            compare(root.ownActions, 1)
            compare(entries[3].tint, entries[3].Theme.tokens.colors.schemesError)
        }

        function test_children_follow_the_label_and_a_dangerous_selected_entry_stays_red() {
            const entries = named(bar.contentItem, "sideBarEntry", [])
            const badge = findChild(entries[2], "newBadge")
            verify(badge)
            const label = findChild(entries[2], "sideBarLabel")
            verify(badge.mapToItem(entries[2], 0, 0).x >= label.mapToItem(entries[2], 0, 0).x + label.width)
            bar.selectedValue = "out"
            verify(entries[3].selected)
            compare(entries[3].tint, entries[3].Theme.tokens.colors.schemesError)
            compare(entries[3].color, entries[3].Theme.tokens.colors.schemesSecondaryContainer)
            bar.selectedValue = "profile"
        }

        function test_long_tips_wrap_beside_the_icon() {
            const t = findChild(longTips, "tipsText")
            verify(t.lineCount > 1)
            verify(t.x >= 8 + 20 + 6 - 1)
        }

        function test_gallery() {
            waitForRendering(stage, 250)
            shots.save(stage, "side_bar_and_tips.png")
        }
    }
}
