import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 900
    height: 600

    Shots { id: shots; test: testCase }

    Component { id: sheetBarComponent; BottomSheetAppBar { width: 320; title: "Share to" } }
    Component { id: subtitleBarComponent; SubtitleAppBar { width: 360; title: "Notification Settings" } }
    Component {
        id: actionsComponent
        AppBarActions {
            id: actionRow
            property int iconTaps: 0
            actions: [
                AppBarAction { glyph: 0xF18B; text: "Add"; tapHandler: () => { actionRow.iconTaps++ } },
                AppBarAction { text: "Done"; tapHandler: () => {} },
                AppBarAction { custom: Component { Rectangle { objectName: "customAction"; width: 20; height: 20 } } }
            ]
        }
    }
    Component {
        id: emptyActionComponent
        AppBarActions { actions: [ AppBarAction {} ] }
    }
    Component {
        id: pagedComponent
        ListView {
            id: list
            width: 300
            height: 400
            property int reloads: 0
            property string pageState: "loading"
            model: 4
            delegate: Text { text: "Item " + modelData; height: 30 }
            footer: Loader {
                width: list.width
                sourceComponent: list.pageState === "error" ? settings.newPageErrorIndicatorBuilder
                               : list.pageState === "loading" ? settings.newPageProgressIndicatorBuilder : null
            }
            property AppPagedChildBuilderDelegate settings: AppPagedChildBuilderDelegate {
                onReload: () => { list.reloads++ }
            }
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    Column {
                        spacing: 16
                        Rectangle {
                            width: 360; height: 160; radius: 16
                            color: Theme.tokens.colors.fill04
                            Column {
                                width: parent.width
                                Item {
                                    width: parent.width; height: 25
                                    DragIndicator { anchors.horizontalCenter: parent.horizontalCenter }
                                }
                                BottomSheetAppBar {
                                    width: parent.width
                                    title: "Forward to"
                                    leading: Component { AppIconButton3 { glyph: 0xF1F2; size: ButtonStyle.ButtonSize.Small; pressHandler: () => {} } }
                                    trailing: Component { AppLinkButton { label: "Send"; pressHandler: () => {} } }
                                }
                                BottomSheetAppBar {
                                    width: parent.width
                                    title: "Members"
                                    subtitle: "12 selected"
                                }
                            }
                        }
                        SubtitleAppBar {
                            width: 360
                            subtitle: "Role"
                            title: "Moderators of the community garden"
                            leading: Component { AppIconButton3 { glyph: 0xF132; pressHandler: () => {} } }
                            actions: [
                                AppBarAction { glyph: 0xF18B; tapHandler: () => {} },
                                AppBarAction { text: "Save"; tapHandler: () => {} }
                            ]
                        }
                        Rectangle {
                            id: pagedEnd
                            width: 360; height: 140
                            color: Theme.tokens.colors.fill04
                            Column {
                                anchors.fill: parent
                                Repeater {
                                    model: 2
                                    Text {
                                        x: 16; height: 32; verticalAlignment: Text.AlignVCenter
                                        text: "Message " + (modelData + 1)
                                        textFormat: Text.PlainText
                                        font.family: Theme.controls.fontFamily
                                        color: Theme.tokens.colors.text01
                                    }
                                }
                                Loader { width: parent.width; sourceComponent: pagedEnd.settingsShown.newPageErrorIndicatorBuilder }
                            }
                            property AppPagedChildBuilderDelegate settingsShown: AppPagedChildBuilderDelegate { onReload: () => {} }
                        }
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "AppBars"
        when: windowShown

        function test_sheet_bar_height_follows_subtitle() {
            const bar = createTemporaryObject(sheetBarComponent, root, { subtitle: "" })
            compare(bar.height, 40)
            verify(!findChild(bar, "sheetSubtitle").visible)
            bar.subtitle = "3 people"
            compare(bar.height, 64)
            verify(findChild(bar, "sheetSubtitle").visible)
        }

        function test_subtitle_bar_centres_a_lone_title() {
            const bar = createTemporaryObject(subtitleBarComponent, root)
            const title = findChild(bar, "appBarTitle")
            const middle = () => title.mapToItem(bar, 0, title.height / 2).y
            compare(middle(), bar.height / 2)
            bar.subtitle = "Role"
            verify(findChild(bar, "appBarSubtitle").visible)
            tryVerify(() => middle() < bar.height / 2 - 4, 10000)
        }

        function test_actions_precedence() {
            const row = createTemporaryObject(actionsComponent, root)
            const icon = findChild(row, "appBarIcon")
            verify(icon)
            compare(icon.width, 32)
            compare(findChild(row, "appBarText").label, "Done")
            verify(findChild(row, "customAction"))
            // The first action has icon and text: only the icon button, no link.
            let links = 0
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].item && row.children[i].item.objectName === "appBarText") ++links
            compare(links, 1)
            mouseClick(icon)
            compare(row.iconTaps, 1)
        }

        function test_action_without_content_fails() {
            ignoreWarning(/An app-bar action must have an icon, a text or a custom view/)
            const row = createTemporaryObject(emptyActionComponent, root)
            compare(row.implicitWidth, 0)
        }

        function test_paged_list_reload() {
            const list = createTemporaryObject(pagedComponent, root)
            compare(list.settings.invisibleItemsThreshold, 3)
            verify(!list.settings.animateTransitions)
            const spinner = findChild(list.footerItem, "newPageSpinner")
            compare(spinner.size, 32)
            compare(spinner.progress, "")
            list.pageState = "error"
            const reload = findChild(list.footerItem, "reloadButton")
            verify(reload)
            compare(reload.label, "Reload")
            mouseClick(reload)
            compare(list.reloads, 1)
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery, 250)
            shots.save(gallery, "app_bars.png")
        }
    }
}
