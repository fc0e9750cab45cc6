import QtQuick
import QtTest
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.ChannelSettings
import Korvella.ChannelSettingsTest

Item {
    id: window
    width: 520
    height: 1800

    readonly property var desktopOrder: ["name", "description", "category", "permissions", "invitations",
        "commands", "translation", "notice", "slowMode", "audioQuality", "userLimit", "subscriptions", "delete"]

    Component {
        id: panel
        Rectangle {
            id: holder
            property alias sections: list
            property alias form: form
            property string channelId
            width: window.width
            height: form.y + list.implicitHeight + 16
            color: Theme.tokens.colors.background01
            SettingsWebTitle {
                id: heading
                objectName: "panelTitle"
                x: 16
                y: 16
                width: parent.width - 32
                text: Tr.channelSettings
            }
            SettingsWebTitle {
                id: subheading
                x: 16
                y: heading.y + heading.height + 4
                width: parent.width - 32
                kind: SettingsWebTitle.Kind.PanelSubtitle
                text: Tr.chsetPermissionTips
            }
            PowerForm {
                id: form
                x: 16
                y: subheading.y + subheading.height + 8
                width: parent.width - 32
                initValue: list.model.initialValues
                ChannelSettingsSections {
                    id: list
                    width: parent.width
                    channelId: holder.channelId
                    sections: window.desktopOrder
                    slowModeTitle: Tr.chsetSpeakingFrequency
                }
            }
        }
    }

    TestCase {
        name: "ChannelSettingsSections"
        when: windowShown

        function make(channelId) {
            const p = createTemporaryObject(panel, window, { channelId: channelId })
            verify(p)
            tryVerify(() => p.sections.model.found)
            // Sections take their rows on a later turn; wait until the last one is laid out.
            tryVerify(() => find(p, "section_delete").y > 0 && find(p, "deleteRow").height > 0)
            waitForRendering(p)
            return p
        }
        function find(p, name) { return findChild(p, name) }
        function sectionShown(p, name) {
            const s = find(p, "section_" + name)
            return s !== null && s.visible && s.height > 0
        }

        function test_ownerSeesEveryRowAndADesktopScreenshot() {
            const p = make("ct")
            tryVerify(() => sectionShown(p, "permissions"))
            verify(sectionShown(p, "notice"))
            compare(find(p, "permissionRow").title, "Channel Permissions")
            compare(find(p, "panelTitle").font.pixelSize, 24)
            compare(find(p, "slowModeSlider").label, "1 minute")  // 45 s shows the nearest stop
            compare(find(p, "slowModeSlider").value, 45)  // and stays 45 until a drag
            compare(find(p, "bitrateSlider").label, "64.0kbps")  // a text channel has no media properties
            compare(find(p, "userLimitSlider").label, "10 Users")
            const done = p.grabToImage((r) => r.saveToFile(ChannelSettingsTest.path("channel_settings_desktop.png")))
            verify(done)
            tryVerify(() => ChannelSettingsTest.exists("channel_settings_desktop.png"))
        }

        function test_aVoiceChannelsPermissionRowHasNoTips() {
            const p = make("cv")
            tryVerify(() => sectionShown(p, "permissions"))
            compare(find(p, "permissionSection").tips, "")
            compare(find(p, "bitrateSlider").label, "80.0kbps")
            compare(find(p, "userLimitSlider").label, "25 Users")
        }

        function test_withoutRightsTheGatedSectionsLeaveNoGap() {
            const p = make("ot")
            const invitations = find(p, "section_invitations")
            verify(!sectionShown(p, "permissions"))
            verify(!sectionShown(p, "notice"))
            compare(find(p, "section_permissions").height, 0)
            // The invitation section follows the category section directly.
            const category = find(p, "section_category")
            compare(invitations.y, category.y + category.height)
        }

        function test_aCommunityWithoutCategoriesOffersOnlyUncategorized() {
            const p = make("ot")
            const entries = p.sections.model.categoryEntries
            compare(entries.length, 1)
            compare(entries[0].label, "Uncategorized")
            compare(entries[0].value, "0")
            compare(p.sections.model.categoryName("nowhere"), "Uncategorized")
            const owned = make("ct")
            compare(owned.sections.model.categoryEntries.map(e => e.label), ["Uncategorized", "Projects", "Archive"])
        }

        function test_theSliderSetsItsFieldOnlyAfterADrag() {
            const p = make("cv")
            const slider = find(p, "bitrateSlider")
            compare(slider.value, 80)  // the starting value, untouched
            const track = findChild(slider, "slider")
            mouseDrag(track, 5, track.height / 2, track.width - 10, 0)
            tryCompare(slider, "label", "96.0kbps")
            tryCompare(slider, "value", 96)
        }

        function test_rowsReportWhatTheyOpen() {
            const p = make("ct")
            const spy = createTemporaryObject(signalSpyComponent, window, { target: p.sections, signalName: "rowOpened" })
            mouseClick(find(p, "invitationRow"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "invitations")
            compare(spy.signalArguments[0][1], "ct")
            compare(spy.signalArguments[0][2], "c")
        }

        Component { id: signalSpyComponent; SignalSpy {} }
    }
}
