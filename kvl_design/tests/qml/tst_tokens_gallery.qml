import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 900
    height: 640

    readonly property var designCodePoints: [0xF132, 0xF135, 0xF18B, 0xF1C0, 0xF1F2, 0xF21F, 0xF25D, 0xF28F]

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    id: panel
                    required property int modelData
                    mode: modelData
                    Column {
                        spacing: 16
                        Row {
                            spacing: 20
                            Repeater {
                                model: ["shadowCard", "shadowHover", "shadowPopover", "shadowDialog"]
                                KvlShadowBox {
                                    required property string modelData
                                    width: 80; height: 64
                                    radius: 12
                                    color: Theme.tokens.colors.fill04
                                    shadow: Theme.tokens.effects[modelData]
                                    Text {
                                        anchors.centerIn: parent
                                        text: parent.parent.modelData.replace("shadow", "")
                                        textFormat: Text.PlainText
                                        font.family: Theme.controls.fontFamily
                                        font.pixelSize: 12
                                        color: Theme.tokens.colors.text03
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 8 }
                        Grid {
                            columns: 4
                            spacing: 6
                            Repeater {
                                model: ["text01", "text02", "text03", "text04", "primary03", "bluePrimary", "redPrimary",
                                        "yellowPrimary", "fill02", "fill04", "line03", "scrimPrimary", "schemesPrimary",
                                        "schemesSurfaceContainer", "stateLayersPrimaryOpacity16", "background01"]
                                Row {
                                    required property string modelData
                                    spacing: 6
                                    Rectangle {
                                        width: 20; height: 20; radius: 4
                                        color: Theme.tokens.colors[modelData]
                                        border.color: Theme.tokens.colors.line03
                                    }
                                    Text {
                                        width: 86
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData
                                        elide: Text.ElideRight
                                        textFormat: Text.PlainText
                                        font.family: Theme.controls.fontFamily
                                        font.pixelSize: 11
                                        color: Theme.tokens.colors.text02
                                    }
                                }
                            }
                        }
                        Text {
                            text: "Korvella 社区 · Channels and calls"
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 18
                            font.weight: 600
                            color: Theme.tokens.colors.text01
                        }
                        Row {
                            spacing: 18
                            Repeater {
                                model: root.designCodePoints
                                KvlIcon {
                                    required property int modelData
                                    codePoint: modelData
                                    size: 24
                                    color: Theme.tokens.colors.icon02
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "TokensGallery"
        when: windowShown

        function test_every_design_code_point_has_a_glyph() {
            // The theme switcher registers the font on first use.
            verify(ThemeSwitcher.duration === 200)
            for (const cp of root.designCodePoints)
                verify(TestScreens.hasGlyph("icons", cp), cp.toString(16))
            verify(!TestScreens.hasGlyph("icons", 0xF000))
        }

        function test_gallery() {
            const g = createTemporaryObject(galleryComponent, root)
            waitForRendering(g, 250)
            shots.save(g, "tokens_shadows_icons.png")
        }
    }
}
