import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Item {
    id: root
    width: 1210
    height: 260

    // Every illustration an empty view in the app names, with the file each theme shows.
    readonly property var table: [
        ["Search", "Search_Light", "Search_Dark"],
        ["Search_contacts", "Search_contacts_Light", "Search_contacts_Dark"],
        ["No_network", "No_network_Light", "No_network_Dark"],
        ["EmptyGray", "EmptyGray_Light", "EmptyGray_Dark"],
        ["Alone_Usable", "Alone_Usable_Light", "Alone_Usable_Dark"],
        ["Alone_Channel", "Alone_Channel_Light", "Alone_Channel_Dark"],
        ["Alone_Premission", "Alone_Premission_Light", "Alone_Premission_Dark"],
        ["Add_friends", "Add_friends_Light", "Add_friends_Dark"],
        ["Restrict", "RestrictLight", "RestrictDark"],
        // One drawing for both themes.
        ["Acknowledge", "Acknowledge_Light", "Acknowledge_Light"],
        ["Celebrate", "Celebrate_Light", "Celebrate_Light"]
    ]
    readonly property var names: table.map(row => row[0])

    Rectangle {
        width: parent.width; height: 120
        color: Theme.tokens.colors.background01
        Row {
            Repeater {
                id: lightViews
                model: root.names
                EmptyView { width: 110; height: 120; size: "small"; padding: ({ left: 5, top: 10, right: 5, bottom: 0 }); illustration: modelData }
            }
        }
    }
    Rectangle {
        y: 130
        width: parent.width; height: 120
        Theme.mode: Theme.Dark
        color: Theme.tokens.colors.background01
        Row {
            Repeater {
                id: darkViews
                model: root.names
                EmptyView { width: 110; height: 120; size: "small"; padding: ({ left: 5, top: 10, right: 5, bottom: 0 }); illustration: modelData }
            }
        }
    }

    KorvellaTestCase {
        name: "Illustrations"
        when: windowShown

        function cleanup() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function test_each_name_loads_in_both_themes_data() {
            return root.table.map((row, i) => ({ tag: row[0], index: i, light: row[1], dark: row[2] }))
        }

        function test_each_name_loads_in_both_themes(data) {
            for (const theme of [{ views: lightViews, file: data.light }, { views: darkViews, file: data.dark }]) {
                const picture = findChild(theme.views.itemAt(data.index), "emptyPicture")
                const source = picture.source.toString()
                verify(source.endsWith("/assets/svg/" + theme.file + ".svg"), source)
                tryCompare(picture, "status", Image.Ready, 10000, source)
                compare(picture.implicitWidth, 100)
            }
        }

        function test_theme_switch_changes_the_file() {
            const picture = findChild(lightViews.itemAt(0), "emptyPicture")
            verify(picture.source.toString().endsWith("/Search_Light.svg"))
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => picture.source.toString().endsWith("/Search_Dark.svg"), 10000, String(picture.source))
            tryCompare(picture, "status", Image.Ready, 10000)
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => picture.source.toString().endsWith("/Search_Light.svg"), 10000, String(picture.source))
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("illustrations.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
